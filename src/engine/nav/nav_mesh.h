#pragma once
// NavMesh: a built navigation mesh and the queries on it (nearest walkable point, paths).
// Built once per level from NavGeometry (usually through NavMeshCache), then read-only.
// Copies are cheap and share the same mesh: the scene's nav system holds one, every
// NavCrowd holds another, and the mesh lives as long as the last of them. Main thread only.
//
// An empty NavMesh (built from nothing, or a failed build) has no vertices; every query
// on it answers "none".
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_build_settings.h"

namespace eng {

// Area mask bit i = walkable area i (NavGeometry); bit 0 is the default area.
inline constexpr std::uint32_t kNavAllAreas = 0xFFFFFFFFu;

class NavMesh {
 public:
  NavMesh();  // empty

  // False in a build without the navigation library (the web build, docs/web.md): every mesh
  // is empty there.
  static bool available();

  // Runs the whole Recast/Detour build. Failures log and give an empty mesh.
  static NavMesh build(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

  // The presence test: false for an empty mesh.
  bool hasVertices() const;
  int polygonCount() const;
  const NavMeshBuildSettings& settings() const;

  // Nearest point of the mesh (areas in `areaMask`) whose true distance from `point` is at
  // most `maxDistance`; none otherwise.
  std::optional<glm::vec3> samplePosition(glm::vec3 point, float maxDistance,
                                          std::uint32_t areaMask = kNavAllAreas) const;
  // Corners of the shortest path, `from`'s mesh point first, the end last. When `to`
  // cannot be reached the path ends at the reachable point nearest to it. Empty when
  // either end is not near the mesh (within the agent's size).
  std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to, std::uint32_t areaMask = kNavAllAreas) const;

  // The detail triangles the queries walk on, three points each (debug drawing).
  std::vector<glm::vec3> debugTriangles() const;

  // Self-checking bytes of the built mesh and its settings. deserialize() rejects a
  // damaged or foreign blob with one error line.
  std::vector<std::uint8_t> serialize() const;
  static std::optional<NavMesh> deserialize(std::span<const std::uint8_t> bytes);

  struct Impl;

 private:
  friend class NavCrowd;
  explicit NavMesh(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

}  // namespace eng
