#pragma once
// Where the UI gets materials, sprites and fonts by name. The app hands over the
// renderer's libraries with install(); without that (headless runs, tests) the UI opens
// its own on first use, under the content root's resources/ folder, so a missing name
// behaves the same everywhere: a magenta stand-in and one error line per name.
// Class-wide, main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

namespace eng {

class Material;
class MaterialLibrary;
class TextureLibrary;
class FontCache;
class FontFace;
class Sprite;

class UiAssets {
 public:
  // Any may be null (that kind then comes from the UI's own library). The libraries must
  // outlive the UI's use of them; call reset() before they go.
  static void install(MaterialLibrary* materials, TextureLibrary* textures, FontCache* fonts);
  // Drops installed and own libraries and every cached sprite.
  static void reset();
  // Bumped by install/reset, so graphics holding resolved assets look them up again.
  static std::uint64_t generation();

  // The named material; a missing or unusable name gives a magenta stand-in (one line). A name
  // that would leave the resources folder gives null (one line), so the UI default draws.
  static std::shared_ptr<const Material> material(std::string_view name);
  // The named material, or null when there is no such material (no line: the caller
  // decides whether that is an error, as the button materials do).
  static std::shared_ptr<const Material> tryMaterial(std::string_view name);
  // A sprite covering the whole texture of that name ("UI/Button" ->
  // resources/UI/Button.png); missing: a magenta stand-in with one line; a name that would
  // leave the resources folder: null with one line (nothing is read outside it).
  static std::shared_ptr<const Sprite> sprite(std::string_view name);
  static std::shared_ptr<const Sprite> trySprite(std::string_view name);
  // The font family (empty: the default Latin one) at a pixel size; an unknown family falls back (see
  // FontCache), and with no font installed the face is empty and text simply does not show.
  static FontFace& font(std::string_view family, int pixelSize);
};

}  // namespace eng
