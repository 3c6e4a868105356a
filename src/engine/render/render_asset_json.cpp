// The file forms of textures and render textures:
//   {"texture": "Textures/Wood"}                        a texture by resource name
//   {"renderTexture": "Scope", "width": 512, "height": 512, "depth": 24}
//                                                        a named render texture (size and
//                                                        depth optional once one exists)
// A texture field takes either form, so a material on a quad can show what a camera draws
// into the same name. A missing texture does not reject the file in a game run: it shows
// magenta with one line, like a missing sprite (the content checker reports it); a refused
// name or a bad size does.
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/asset_name_field.h"
#include "engine/scene/read_context.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"

namespace eng {
namespace {

using TexturePtr = std::shared_ptr<Texture>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

constexpr int kMaxRenderTextureSize = 8192;

bool readSize(const JsonIn& in, const char* key, int lo, int hi, int& out, ReadContext& ctx) {
  if (!in.has(key)) return true;
  const JsonIn v = in.member(key);
  if (!v.isInteger() || v.integer() < lo || v.integer() > hi)
    return ctx.fail(v, std::string("expected ") + key + " as an integer in " + std::to_string(lo) + ".." +
                           std::to_string(hi) + ", got " + v.describe());
  out = static_cast<int>(v.integer());
  return true;
}

bool readRenderTextureForm(const JsonIn& in, RenderTexturePtr& out, ReadContext& ctx) {
  bool ok = true;
  in.forEachMember([&](std::string_view key, const JsonIn& v) {
    if (key != "renderTexture" && key != "width" && key != "height" && key != "depth")
      ok = ctx.fail(v, "unknown key in a render texture (renderTexture, width, height, depth)") && ok;
  });
  const JsonIn name = in.member("renderTexture");
  if (!name.isString() || name.string().empty())
    return ctx.fail(name, "expected a render texture's name, got " + name.describe());
  int width = 0, height = 0, depth = 24;
  ok = readSize(in, "width", 1, kMaxRenderTextureSize, width, ctx) && ok;
  ok = readSize(in, "height", 1, kMaxRenderTextureSize, height, ctx) && ok;
  if (in.has("depth")) {
    const JsonIn d = in.member("depth");
    if (!d.isInteger() || (d.integer() != 0 && d.integer() != 16 && d.integer() != 24))
      ok = ctx.fail(d, "expected depth 0, 16 or 24, got " + d.describe());
    else
      depth = static_cast<int>(d.integer());
  }
  if (!ok) return false;
  out = RenderAssets::renderTexture(name.string(), width, height, depth);
  return true;
}

bool readRenderTexture(const JsonIn& in, RenderTexturePtr& out, ReadContext& ctx) {
  if (in.isNull()) {
    out = nullptr;
    return true;
  }
  if (!in.isObject() || !in.has("renderTexture"))
    return ctx.fail(
        in, "expected {\"renderTexture\": NAME, \"width\": W, \"height\": H} or null, got " + in.describe());
  return readRenderTextureForm(in, out, ctx);
}

void writeRenderTexture(const RenderTexturePtr& rt, JsonOut out, WriteContext&) {
  if (!rt) {
    out.null();
    return;
  }
  out.member("renderTexture").string(rt->name());
  out.member("width").integer(rt->width());
  out.member("height").integer(rt->height());
  out.member("depth").integer(rt->depthBits());
}

bool readTexture(const JsonIn& in, TexturePtr& out, ReadContext& ctx) {
  if (in.isNull()) {
    out = nullptr;
    return true;
  }
  if (in.isObject() && in.has("renderTexture")) {
    RenderTexturePtr rt;
    if (!readRenderTextureForm(in, rt, ctx)) return false;
    out = rt;
    return true;
  }
  if (!in.isObject() || in.size() != 1 || !in.has("texture"))
    return ctx.fail(
        in, "expected {\"texture\": \"NAME\"}, {\"renderTexture\": NAME, ...} or null, got " + in.describe());
  const JsonIn name = in.member("texture");
  if (!name.isString()) return ctx.fail(name, "expected a texture's resource name, got " + name.describe());
  if (auto problem = resourceNameProblem(name.string()))
    return ctx.fail(name, "resource name refused (" + std::string(*problem) + "): " + name.describe());
  if (!RenderAssets::tryTexture(name.string()) &&
      !ctx.missingAsset(name, missingAssetText("texture", name.string(), "resources/", ".png")))
    return false;
  out = RenderAssets::texture(name.string());
  return true;
}

void writeTexture(const TexturePtr& tex, JsonOut out, WriteContext& ctx) {
  if (!tex) {
    out.null();
    return;
  }
  if (tex->isRenderTexture()) {
    writeRenderTexture(std::static_pointer_cast<RenderTexture>(tex), out, ctx);
    return;
  }
  if (tex->name().empty()) {
    ctx.problem("a texture made in code has no name to write");
    out.null();
    return;
  }
  out.member("texture").string(tex->name());
}

}  // namespace

FARSHOT_REGISTER(RenderTextureJson) {
  registerJsonKind<TexturePtr>("texture", readTexture, writeTexture);
  registerJsonKind<RenderTexturePtr>("renderTexture", readRenderTexture, writeRenderTexture);
}

}  // namespace eng
