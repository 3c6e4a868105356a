#pragma once
// NavMeshCache: builds a level's navigation mesh once and keeps the result on disk, keyed
// by a 64-bit digest of the geometry and the build settings, so loading the level again
// reads the file instead of running Recast. Owned by the scene's nav system (or a tool);
// main thread. A damaged or foreign cache file is logged, rebuilt and overwritten; a
// directory that cannot be written only costs the next load a rebuild.
#include <cstdint>
#include <filesystem>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_build_settings.h"

namespace eng {

class NavMeshCache {
 public:
  // $XDG_CACHE_HOME/APP/nav, else $HOME/.cache/APP/nav, else <temp>/APP/nav (APP: app_identity.h).
  static std::filesystem::path defaultDirectory();
  static std::uint64_t key(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

  explicit NavMeshCache(std::filesystem::path directory = defaultDirectory());

  NavMesh load(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
  // True when the last load() came from a cache file, false when it ran a build.
  bool lastLoadWasCached() const { return lastCached_; }
  std::filesystem::path fileFor(std::uint64_t key) const;
  const std::filesystem::path& directory() const { return dir_; }

 private:
  bool write(std::uint64_t key, const NavMesh& mesh) const;

  std::filesystem::path dir_;
  bool lastCached_ = false;
};

}  // namespace eng
