/*
 * Answers both static questions from the mesh of the current LevelNavigation, which is looked up
 * anew on each call; with none present they return false and no point.
 */
#include "targets/level_navigation.h"

#include "engine/scene/type_registry.h"

namespace farshot {

bool LevelNavigation::hasNavMesh() {
  const LevelNavigation* nav = current();
  return nav && nav->mesh.hasVertices();
}

std::optional<glm::vec3> LevelNavigation::nearestPoint(const glm::vec3& point, float maxDistance,
                                                       std::uint32_t areaMask) {
  const LevelNavigation* nav = current();
  if (!nav) return std::nullopt;
  return nav->mesh.samplePosition(point, maxDistance, areaMask);
}

FARSHOT_REGISTER(LevelNavigation) { eng::registerComponent<LevelNavigation>("LevelNavigation"); }

}  // namespace farshot
