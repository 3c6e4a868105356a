#pragma once
// Materials by name. Holds the built-ins ("Default-Material" lit, "Default-Unlit",
// "Default-UI", "Default-UI-Grayscale", "Default-Particle", "Default-Sky") and loads the
// rest from <root>/materials/<name>.material.json on first use:
//   {"shader": "UI/Grayscale", "colors": {"_Color": [1, 1, 1, 1]},
//    "textures": {"_MainTex": "Textures/Button"}, "floats": {}, "renderQueue": 3000}
// Texture names go through the texture library. An empty root means <content root>/resources;
// names that would leave it are refused. Owned by the app; components ask it by name.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace eng {

class TextureLibrary;

class MaterialLibrary {
 public:
  // textures may be null: texture names in files then resolve to the magenta stand-in.
  explicit MaterialLibrary(TextureLibrary* textures = nullptr, std::string resourceRoot = {});

  void setResourceRoot(std::string root) { root_ = std::move(root); }
  void add(std::shared_ptr<Material> material);
  bool contains(std::string_view name);
  // The material, or a magenta stand-in named like the request with one error line per name.
  // Each missing name keeps its own stand-in, so recolouring one never leaks to others. A name
  // that would leave the folder gives null (one line): nothing outside it is read.
  std::shared_ptr<Material> find(std::string_view name);
  // Parses a material file's text; null when malformed, with the reason in `why` when given,
  // else in one error line naming `origin`. Textures are not looked at by the checker's call
  // (a library without textures).
  std::shared_ptr<Material> parse(std::string_view name, std::string_view json, std::string_view origin,
                                  std::string* why = nullptr);

 private:
  std::shared_ptr<Material> load(std::string_view name, bool* reported);

  TextureLibrary* textures_;
  std::string root_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> standIns_;
};

}  // namespace eng
