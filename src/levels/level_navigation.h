#pragma once
// LevelNavigation: the level scene's navigation mesh, as the game asks about it: is there
// one (a hunt cannot start without it), and which walkable point is nearest to a point. It
// answers from the engine's scene navigation (built from the scene's NavMeshSource objects),
// the same mesh the animals' agents walk, so a level without navigation never sees another
// scene's mesh.
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>

namespace farshot {

class LevelNavigation {
 public:
  // Navigation area mask 1: the default walkable area, the only one animals use.
  static constexpr std::uint32_t kDefaultArea = 1;

  // False when the running scene has no walkable navigation mesh.
  static bool hasNavMesh();
  // Nearest walkable point within maxDistance; none without a mesh or a point in reach.
  static std::optional<glm::vec3> nearestPoint(const glm::vec3& point, float maxDistance,
                                               std::uint32_t areaMask = kDefaultArea);
};

}  // namespace farshot
