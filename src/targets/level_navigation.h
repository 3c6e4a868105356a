#pragma once
// LevelNavigation: the level scene's navigation mesh, as the game asks about it: is there
// one (a hunt cannot start without it), and which walkable point is nearest to a point.
// One component per level scene, next to whatever builds or loads the mesh (the scene's
// nav set-up, or a test); the class-wide current() is the last one created and reads
// absent once its scene is gone, so a level without navigation never sees an old mesh.
// FIXME(nav): when the engine's scene nav system lands, answer from it and drop the mesh
// field; the two static questions stay as they are.
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/nav/nav_mesh.h"
#include "kit/olo_component_singleton_object.h"

namespace farshot {

class LevelNavigation : public Olo_ComponentSingletonObject<LevelNavigation> {
 public:
  // Navigation area mask 1: the default walkable area, the only one animals use.
  static constexpr std::uint32_t kDefaultArea = 1;

  eng::NavMesh mesh;

  static LevelNavigation* current() { return instance(); }
  // False without a LevelNavigation in the running scene or with an empty mesh.
  static bool hasNavMesh();
  // Nearest walkable point within maxDistance; none without a mesh or a point in reach.
  static std::optional<glm::vec3> nearestPoint(const glm::vec3& point, float maxDistance,
                                               std::uint32_t areaMask = kDefaultArea);
};

}  // namespace farshot
