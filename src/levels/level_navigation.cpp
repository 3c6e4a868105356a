/*
 * Passes the game's two navigation questions straight to the engine's scene navigation and keeps
 * no mesh or result of its own.
 */
#include "levels/level_navigation.h"

#include "engine/nav/navigation.h"

namespace farshot {

bool LevelNavigation::hasNavMesh() { return eng::Navigation::hasVertices(); }

std::optional<glm::vec3> LevelNavigation::nearestPoint(const glm::vec3& point, float maxDistance,
                                                       std::uint32_t areaMask) {
  return eng::Navigation::samplePosition(point, maxDistance, areaMask);
}

}  // namespace farshot
