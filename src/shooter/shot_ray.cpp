/*
 * Casts one ray and turns each physics hit into a ShotHit, leaving the order as it comes, so a
 * caller that needs path order sorts afterwards.
 */
#include "shooter/shot_ray.h"

#include "engine/physics/physics.h"
#include "targets/shooting_target.h"

namespace farshot {

std::vector<ShotHit> castShotRay(const glm::vec3& origin, const glm::vec3& direction) {
  // Reused between frames: the player's shot is cast every frame while aiming.
  static std::vector<eng::PhysicsHit> found;
  eng::Physics::raycastAll(origin, direction, eng::Physics::kUnlimited, eng::kDefaultRaycastMask, found);
  std::vector<ShotHit> hits;
  hits.reserve(found.size());
  for (const eng::PhysicsHit& h : found) {
    ShotHit hit;
    hit.point = h.point;
    if (const eng::SceneObject* object = h.object.get()) {
      hit.target = object->getComponent<ShootingTarget>();
      // Stored separately because the target reference can go null later, while this still tells
      // it from scenery.
      hit.isTarget = hit.target.get() != nullptr;
    }
    hits.push_back(std::move(hit));
  }
  return hits;
}

}  // namespace farshot
