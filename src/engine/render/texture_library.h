#pragma once
// Textures by name. A name is either registered in code (generated art) or a path under
// the resource root without extension ("Textures/Wood" -> <root>/Textures/Wood.png),
// loaded on first use and kept. An empty root means <content root>/resources. Names that
// would leave the root ("..", absolute paths) are refused. Owned by the app next to the
// material library.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Texture;

class TextureLibrary {
 public:
  explicit TextureLibrary(std::string resourceRoot = {});

  void setResourceRoot(std::string root) { root_ = std::move(root); }
  // The folder names resolve under.
  std::string root() const;
  void add(const std::string& name, std::shared_ptr<Texture> texture);
  // Registered or loadable texture, else the magenta stand-in with one error line per name.
  std::shared_ptr<Texture> find(std::string_view name);
  // Registered or loadable texture, else null; logs only when a file exists but is unreadable.
  std::shared_ptr<Texture> tryFind(std::string_view name);

 private:
  std::string root_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, bool, std::less<>> missing_;
};

}  // namespace eng
