/*
 * Serves installed libraries when there are any and otherwise creates its own on first request.
 * Before using its own it compares root generations, so a moved content root reaches libraries
 * that already exist.
 */
#include "engine/render/asset_libraries.h"

#include "engine/resources/resources.h"

namespace eng {
namespace {

std::string resourcesRoot() { return (contentRoot() / "resources").string(); }

}  // namespace

bool AssetLibraries::followContentRoot() {
  if (rootGeneration_ == contentRootGeneration()) return false;
  rootGeneration_ = contentRootGeneration();
  if (ownTextures_) ownTextures_->setResourceRoot(resourcesRoot());
  if (ownMaterials_) ownMaterials_->setResourceRoot(resourcesRoot());
  return true;
}

TextureLibrary& AssetLibraries::textures() {
  if (installedTextures_) return *installedTextures_;
  followContentRoot();
  if (!ownTextures_) ownTextures_ = std::make_unique<TextureLibrary>(resourcesRoot());
  return *ownTextures_;
}

MaterialLibrary& AssetLibraries::materials() {
  if (installedMaterials_) return *installedMaterials_;
  followContentRoot();
  // Going through textures() makes an own material library use the installed textures if there are
  // some.
  if (!ownMaterials_) ownMaterials_ = std::make_unique<MaterialLibrary>(&textures(), resourcesRoot());
  return *ownMaterials_;
}

}  // namespace eng
