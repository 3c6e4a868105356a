// The file form of sound clips, {"clip": "Sound/Fire"}: a resource name under resources/,
// loaded through the clip cache when the file is read. A name with no usable sound behind it
// is a problem for the content checker; in a game run the field stays empty (the sound plays
// nothing) with one line, so one lost sound never keeps a level from loading.
#include "engine/audio/audio_clip_cache.h"
#include "engine/core/log.h"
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
  AudioLoadStatus status = AudioLoadStatus::Loaded;
  out = loadAudioClip(name.string(), &status);
  if (out) return true;
  const std::string why = "no usable sound " + name.describe() + " under resources/";
  if (!ctx.missingAsset(name, why)) return false;
  // An unusable file was already named by the clip cache.
  if (status == AudioLoadStatus::Missing) log::error(ctx.file(), ": ", name.path(), ": ", why, "; it plays nothing");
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
