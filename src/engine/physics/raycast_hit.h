#pragma once
// One collider crossed by a ray, as PhysicsWorld::raycastAll reports it.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/collider_desc.h"

namespace eng {

struct RaycastHit {
  glm::vec3 point{0.0f};   // world space
  glm::vec3 normal{0.0f};  // world space, unit, facing back along the ray
  float distance = 0.0f;   // from the ray origin to `point`
  ColliderId collider;
  std::uint64_t userData = 0;
};

}  // namespace eng
