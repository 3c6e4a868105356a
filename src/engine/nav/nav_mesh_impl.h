#pragma once
// Private to src/engine/nav: what a NavMesh holds. Detour types stay behind this header.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace eng {

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct NavMesh::Impl {
  NavMeshBuildSettings settings;
  // The tile as built: serialised as is. Detour works on its own copy, into which it
  // writes its links.
  std::vector<std::uint8_t> tile;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;  // one per mesh, main thread only
  int vertexCount = 0;
  int polyCount = 0;

  // Takes the tile bytes (Detour's layout, already validated); false + log on failure.
  bool init(std::vector<std::uint8_t> tileBytes);

  // Filter for the given area mask (areas 0..15 are Detour poly flags 1 << area).
  static dtQueryFilter filterFor(std::uint32_t areaMask);
  // Nearest poly around `p` within `halfExtents`; ref 0 when none.
  dtPolyRef nearestPoly(glm::vec3 p, glm::vec3 halfExtents, const dtQueryFilter& filter,
                        glm::vec3* nearest) const;
  // Extents for snapping an agent or a path end onto the mesh.
  glm::vec3 agentExtents() const;
};

// Recast build of one tile: Detour tile bytes, or empty (nothing walkable / failure,
// already logged).
std::vector<std::uint8_t> buildNavTile(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
// Checks a tile's header against its size and every index inside it; false + log when broken.
bool validateNavTile(std::span<const std::uint8_t> tile);

}  // namespace eng
