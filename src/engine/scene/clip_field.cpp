// The file form of sound clips, {"clip": "Sound/Fire"}: a resource name under resources/,
// loaded through the clip cache when the file is read. A name with no sound behind it is a
// problem of the file, like a dangling reference.
#include "engine/audio/audio_clip_cache.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

bool readClip(const JsonIn& in, AudioClipPtr& out, ReadContext& ctx) {
  if (in.isNull()) {
    out = nullptr;
    return true;
  }
  if (!in.isObject() || in.size() != 1 || !in.has("clip"))
    return ctx.fail(in, "expected {\"clip\": \"Sound/NAME\"} or null, got " + in.describe());
  const JsonIn name = in.member("clip");
  if (!name.isString()) return ctx.fail(name, "expected a sound's resource name, got " + name.describe());
  // Checked here so a refused name gives this file's line, not the resource layer's.
  if (auto problem = resourceNameProblem(name.string()))
    return ctx.fail(name, "resource name refused (" + std::string(*problem) + "): " + name.describe());
  out = loadAudioClip(name.string());
  if (!out) return ctx.fail(name, "no usable sound " + name.describe() + " under resources/");
  return true;
}

void writeClip(const AudioClipPtr& clip, JsonOut out, WriteContext&) {
  if (!clip) {
    out.null();
    return;
  }
  out.member("clip").string(clip->path());
}

}  // namespace

FARSHOT_REGISTER(AudioClipJson) { registerJsonKind<AudioClipPtr>("clip", readClip, writeClip); }

}  // namespace eng
