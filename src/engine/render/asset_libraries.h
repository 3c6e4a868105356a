#pragma once
// The material and texture libraries one asset service draws from: those the app's render
// context installed, or its own, opened on first use under the content root's resources/ and
// moved along when the root changes (tests and --content move it). Owned by its service; a
// default-constructed value is the reset state. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/render/material_library.h"
#include "engine/render/texture_library.h"

namespace eng {

class AssetLibraries {
 public:
  // Either may be null: that kind then comes from the own library.
  void install(MaterialLibrary* materials, TextureLibrary* textures) {
    installedMaterials_ = materials;
    installedTextures_ = textures;
  }
  bool texturesInstalled() const { return installedTextures_ != nullptr; }

  TextureLibrary& textures();
  MaterialLibrary& materials();
  // Points the own libraries at the current content root; true when the root had moved.
  bool followContentRoot();

 private:
  MaterialLibrary* installedMaterials_ = nullptr;
  TextureLibrary* installedTextures_ = nullptr;
  std::unique_ptr<TextureLibrary> ownTextures_;
  std::unique_ptr<MaterialLibrary> ownMaterials_;  // after the textures: it points at them
  std::uint64_t rootGeneration_ = 0;
};

}  // namespace eng
