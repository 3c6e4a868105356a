/*
 * Turns the names used by UI code and scene data into materials, sprites and fonts. One State
 * shared by the whole class holds the libraries, the sprite cache and a generation number.
 * Material and sprite names pass resourceNameProblem() before a library sees them, and sprites are
 * cached by name once made. install() and reset() change where assets come from and raise the
 * generation, which tells holders to look theirs up again.
 */
#include "engine/ui/ui_assets.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/render/asset_libraries.h"
#include "engine/render/font_cache.h"
#include "engine/render/font_locator.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/resources/resources.h"
#include "engine/scene/asset_name_field.h"
#include "engine/ui/graphic.h"

namespace eng {
namespace {

struct State {
  AssetLibraries libraries;
  FontCache* fonts = nullptr;
  std::unique_ptr<FontCache> ownFonts;
  std::uint64_t generation = 1;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  std::set<std::string, std::less<>> refused;  // "kind:name", each said once
};

State& state() {
  static State s;
  return s;
}

// Sprites made from the UI's own textures go stale when the content root moves.
State& followed() {
  State& s = state();
  if (s.libraries.followContentRoot() && !s.libraries.texturesInstalled()) s.sprites.clear();
  return s;
}

TextureLibrary& textures() { return followed().libraries.textures(); }
MaterialLibrary& materials() { return followed().libraries.materials(); }

// Names come from scene data and code: one that would leave the resources folder is refused
// before any library turns it into a path, and gives nothing (one line per name).
bool refuse(std::string_view kind, std::string_view name) {
  auto problem = resourceNameProblem(name);
  if (!problem) return false;
  State& s = state();
  // insert() reports true only the first time, so a name asked for every frame logs once. The kind
  // is part of the key: the same name refused as a material and as a sprite gives two lines.
  if (s.refused.insert(std::string(kind) + ":" + std::string(name)).second)
    log::error("UI ", kind, " name '", name, "' refused (", *problem, "); nothing is shown");
  return true;
}

}  // namespace

void UiAssets::install(MaterialLibrary* m, TextureLibrary* t, FontCache* f) {
  State& s = state();
  s.libraries.install(m, t);
  s.fonts = f;
  // Cached sprites may still hold textures from the library being replaced.
  s.sprites.clear();
  ++s.generation;
}

void UiAssets::reset() {
  State& s = state();
  // Carried over the wipe, because State{} starts again at 1: after one install the generation is
  // 2, and reset makes it 3. Falling back to 1 could match a number a graphic already holds.
  const std::uint64_t next = s.generation + 1;
  s = State{};
  s.generation = next;
}

std::uint64_t UiAssets::generation() { return state().generation; }

std::shared_ptr<const Material> UiAssets::material(std::string_view name) {
  if (refuse("material", name)) return nullptr;
  return materials().find(name);
}

std::shared_ptr<const Material> UiAssets::tryMaterial(std::string_view name) {
  if (name.empty() || resourceNameProblem(name)) return nullptr;
  MaterialLibrary& lib = materials();
  return lib.contains(name) ? lib.find(name) : nullptr;
}

std::shared_ptr<const Sprite> UiAssets::trySprite(std::string_view name) {
  State& s = state();
  if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
  if (name.empty() || resourceNameProblem(name)) return nullptr;
  std::shared_ptr<Texture> tex = textures().tryFind(name);
  if (!tex) return nullptr;
  auto sprite = std::make_shared<Sprite>(tex, PixelRect{}, glm::vec2(0.5f), 100.0f, std::string(name));
  s.sprites.emplace(std::string(name), sprite);
  return sprite;
}

std::shared_ptr<const Sprite> UiAssets::sprite(std::string_view name) {
  if (refuse("sprite", name)) return nullptr;
  if (auto found = trySprite(name)) return found;
  State& s = state();
  textures().find(name);  // the library's own line for a missing texture
  auto standIn =
      std::make_shared<Sprite>(missingTexture(), PixelRect{}, glm::vec2(0.5f), 100.0f, std::string(name));
  // Cached like a real sprite, so later sprite() calls return it without asking the library again.
  s.sprites.emplace(std::string(name), standIn);
  return standIn;
}

const AssetNameKind kUiMaterialName{
    "material", [](std::string_view name) { return UiAssets::tryMaterial(name) != nullptr; },
    "resources/materials/", ".material.json"};

FontFace& UiAssets::font(std::string_view family, int pixelSize) {
  if (family.empty()) family = kLatinFontFamily;
  State& s = state();
  if (s.fonts) return s.fonts->face(family, pixelSize);
  // Made on first need and kept across install(); reset() drops it.
  if (!s.ownFonts) s.ownFonts = std::make_unique<FontCache>();
  return s.ownFonts->face(family, pixelSize);
}

}  // namespace eng
