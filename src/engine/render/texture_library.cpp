#include "engine/render/texture_library.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace eng {

TextureLibrary::TextureLibrary(std::string resourceRoot) : root_(std::move(resourceRoot)) {}

std::string TextureLibrary::root() const {
  return root_.empty() ? (contentRoot() / "resources").string() : root_;
}

void TextureLibrary::add(const std::string& name, std::shared_ptr<Texture> texture) {
  // A null texture is ignored, and an earlier one under that name stays.
  if (!texture) return;
  textures_[name] = std::move(texture);
  missing_.erase(name);
}

std::shared_ptr<Texture> TextureLibrary::tryFind(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  // A failed name is not tried on disk again, even after setResourceRoot; only add() clears it.
  if (missing_.count(name)) return nullptr;
  // Checked before any path is built, so a refused name never reaches the file system.
  if (resourceNameProblem(name)) {
    missing_[std::string(name)] = false;
    return nullptr;
  }
  std::filesystem::path path = std::filesystem::path(root()) / (std::string(name) + ".png");
  std::error_code ec;
  // The error_code overload reports a failed query as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    missing_[std::string(name)] = false;
    return nullptr;
  }
  auto image = loadImage(path.string());
  if (!image) {
    missing_[std::string(name)] = true;  // already logged by the loader
    return nullptr;
  }
  auto tex = makeTexture(std::move(*image), std::string(name));
  textures_.emplace(std::string(name), tex);
  return tex;
}

std::shared_ptr<Texture> TextureLibrary::find(std::string_view name) {
  if (auto t = tryFind(name)) return t;
  // tryFind has already entered the name; false means nothing has been logged yet.
  auto& reported = missing_[std::string(name)];
  const auto problem = resourceNameProblem(name);
  if (!reported) {
    reported = true;
    if (problem)
      log::error("texture name '", name, "' refused (", *problem, "); nothing is read outside ", root());
    else
      log::error("missing texture '", name, "' under ", root(), "; showing magenta");
  }
  // A name that would leave the folder gives nothing; a lost file shows where it belongs.
  return problem ? nullptr : missingTexture();
}

}  // namespace eng
