#pragma once
// The aiming ray of a player's shot against the scene's colliders: every collider crossed
// on the default ray-cast layers, unlimited in length, in the order the physics scene
// returns them, each with the ShootingTarget its object carries.
#include <glm/vec3.hpp>
#include <vector>

#include "shooter/shot_resolution.h"

namespace farshot {

std::vector<ShotHit> castShotRay(const glm::vec3& origin, const glm::vec3& direction);

}  // namespace farshot
