#pragma once
// Navigation: the running scene's navigation mesh, as game code asks about it. Static; the
// state behind it belongs to the current world and goes with it. The mesh is built from the
// scene's NavMeshSource components with its NavMeshSettings (nav_mesh_source.h,
// nav_mesh_settings.h) when the scene loads, or at the first question if that comes first,
// and is read from a cache when the same geometry was built before (docs/navigation.md).
// A scene without walkable sources has an empty mesh: hasVertices() is false and every
// query answers none; the caller decides what to log. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace eng {

enum class NavBuildSource : std::uint8_t {
  None,         // not built yet
  Empty,        // no geometry: nothing to build
  Built,        // Recast ran
  DiskCache,    // read from the cache folder
  MemoryCache,  // the same geometry was built earlier in this run
};

struct NavBuildInfo {
  NavBuildSource source = NavBuildSource::None;
  std::uint64_t key = 0;      // NavMeshCache::key of geometry and settings
  std::size_t sources = 0;    // NavMeshSource components that gave triangles
  std::size_t triangles = 0;  // triangles given to the build
  int polygons = 0;           // polygons of the result
};

class Navigation {
 public:
  // False where the build has no navigation library (NavMesh::available): the modes that need
  // a mesh are not offered there.
  static bool available() { return NavMesh::available(); }
  // The presence test: false for an empty mesh (no walkable sources, or a failed build).
  static bool hasVertices();
  static const NavMesh& mesh();
  // Nearest mesh point (areas in `areaMask`, bit i = area i) within `maxDistance` of `point`.
  static std::optional<glm::vec3> samplePosition(glm::vec3 point, float maxDistance,
                                                 std::uint32_t areaMask = kNavAllAreas);
  // Path corners from `from` to `to` (see NavMesh::findPath); empty when either end is off the mesh.
  static std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to, std::uint32_t areaMask = kNavAllAreas);

  // Gathers the sources and builds now (tools, code-built scenes that add sources late).
  static void rebuild();
  static NavBuildInfo lastBuild();

  // Debug view: the triangles agents walk on, three points each.
  static std::vector<glm::vec3> debugTriangles();

  // Where built meshes are kept on disk (default NavMeshCache::defaultDirectory()); empty
  // keeps them in memory only.
  static void cacheDirectory(std::filesystem::path dir);
  static const std::filesystem::path& cacheDirectory();
  // Forgets the meshes built earlier in this run (tests of the disk cache).
  static void clearMemoryCache();
};

// Builds the navigation mesh at every scene load of the current world from now on (instead
// of at the first question). The app calls it once at start-up.
void installNavigation();

}  // namespace eng
