#pragma once
// Where scene components get materials, textures and render textures by name. The app's
// render context hands over its libraries with install(); without that (unit tests, tools)
// its own libraries open on first use under the content root's resources/, so a missing
// name behaves the same everywhere: a magenta stand-in and one error line per name.
// Class-wide, main thread only. Mirrors UiAssets for the UI side.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Material;
class MaterialLibrary;
class Texture;
class TextureLibrary;
class RenderTexture;

class RenderAssets {
 public:
  // Either may be null (that kind then comes from the own library). The libraries must
  // outlive their use; call reset() before they go.
  static void install(MaterialLibrary* materials, TextureLibrary* textures);
  // Drops installed and own libraries and forgets the named render textures.
  static void reset();

  // The shared material of that name (edits show on every user); magenta stand-in when missing.
  static std::shared_ptr<Material> material(std::string_view name);
  // A texture by resource name ("Textures/Wood"), a named render texture, or the magenta stand-in.
  static std::shared_ptr<Texture> texture(std::string_view name);
  // The same, or null without a line when there is no such texture (checks of content).
  static std::shared_ptr<Texture> tryTexture(std::string_view name);
  static std::shared_ptr<Material> tryMaterial(std::string_view name);

  // The render texture of that name, made on first use. A later request with another size
  // makes a new one under the name (holders of the old one keep it) with one error line,
  // so two scenes that disagree still each draw. A size of 0 means "whatever it has"
  // (256 for a new one).
  static std::shared_ptr<RenderTexture> renderTexture(std::string_view name, int width = 0, int height = 0,
                                                      int depthBits = 24);
  // The named render texture if one is alive, else null.
  static std::shared_ptr<RenderTexture> findRenderTexture(std::string_view name);
};

}  // namespace eng
