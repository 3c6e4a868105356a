/*
 * Resolves names to shared materials, textures and render textures through one process-wide state.
 * Texture lookups try the live named render textures first and fall back to the texture library,
 * so a render texture hides a library texture of the same name. Materials come straight from the
 * material library. install() and reset() change that same state, so the next lookup already sees
 * their effect.
 */
#include "engine/render/render_assets.h"

#include <map>

#include "engine/core/log.h"
#include "engine/render/asset_libraries.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/renderer_component.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/resources/resources.h"
#include "engine/scene/asset_name_field.h"

namespace eng {
namespace {

constexpr int kDefaultRenderTextureSize = 256;

struct State {
  AssetLibraries libraries;
  // Weak: a render texture lives as long as a camera or material holds it.
  std::map<std::string, std::weak_ptr<RenderTexture>, std::less<>> renderTextures;
};

State& state() {
  static State s;
  return s;
}

TextureLibrary& textures() { return state().libraries.textures(); }
MaterialLibrary& materials() { return state().libraries.materials(); }

}  // namespace

void RenderAssets::install(MaterialLibrary* m, TextureLibrary* t) { state().libraries.install(m, t); }

// Assigning a fresh State drops the library set and the name map together. Render textures still
// held elsewhere live on but can no longer be found by name.
void RenderAssets::reset() { state() = State{}; }

std::shared_ptr<Material> RenderAssets::material(std::string_view name) { return materials().find(name); }

std::shared_ptr<Texture> RenderAssets::texture(std::string_view name) {
  if (auto rt = findRenderTexture(name)) return rt;
  return textures().find(name);
}

std::shared_ptr<Texture> RenderAssets::tryTexture(std::string_view name) {
  if (auto rt = findRenderTexture(name)) return rt;
  return textures().tryFind(name);
}

std::shared_ptr<Material> RenderAssets::tryMaterial(std::string_view name) {
  if (name.empty() || resourceNameProblem(name)) return nullptr;
  MaterialLibrary& lib = materials();
  return lib.contains(name) ? lib.find(name) : nullptr;
}

const AssetNameKind kRenderMaterialName{
    "material", [](std::string_view name) { return RenderAssets::tryMaterial(name) != nullptr; },
    "resources/materials/", ".material.json"};

std::shared_ptr<RenderTexture> RenderAssets::findRenderTexture(std::string_view name) {
  auto& list = state().renderTextures;
  auto it = list.find(name);
  // lock() gives null once the last holder has let go, so an expired entry reads the same as a
  // missing one.
  return it == list.end() ? nullptr : it->second.lock();
}

std::shared_ptr<RenderTexture> RenderAssets::renderTexture(std::string_view name, int width, int height,
                                                           int depthBits) {
  if (auto existing = findRenderTexture(name)) {
    // A size of 0 or less matches anything: with a live 256x128 texture, asking for 0x128 returns
    // it, while 512x0 does not match. depthBits plays no part in the match.
    bool sameSize =
        (width <= 0 || width == existing->width()) && (height <= 0 || height == existing->height());
    if (sameSize) return existing;
    log::error("render texture '", name, "' is ", existing->width(), "x", existing->height(), ", asked ",
               width, "x", height, "; making a new one under that name");
  }
  if (width <= 0) width = kDefaultRenderTextureSize;
  if (height <= 0) height = kDefaultRenderTextureSize;
  auto rt = std::make_shared<RenderTexture>(width, height, depthBits, std::string(name));
  // This overwrites an expired or differently sized entry, so later lookups of the name find the
  // new texture.
  state().renderTextures[std::string(name)] = rt;
  return rt;
}

}  // namespace eng
