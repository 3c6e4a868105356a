#pragma once
// Physics: the ray casts of the running game, against the collider components of the current
// world (collider.h). Static: the scene behind it is made with the world's first collider or
// query and goes with the world. Every query first brings each enabled collider up to its
// object's placement and layer, so an object moved earlier in the same frame is hit where it
// is now. Main thread only.
//
// raycastAll: every collider the ray crosses, one hit each (where the ray enters it), nearest
// first; equal distances in the order the colliders were first enabled. A ray starting inside
// a box, sphere or capsule does not hit it. The default mask skips the layers scenes keep out
// of ray casts (docs/layers.md). A zero or non-finite ray logs and hits nothing.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider_debug_lines.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"

namespace eng {

class Collider;
class SceneObject;

struct PhysicsHit {
  glm::vec3 point{0.0f};   // world space
  glm::vec3 normal{0.0f};  // world space, unit, facing back along the ray
  float distance = 0.0f;   // from the ray's origin
  Ref<Collider> collider;
  Ref<SceneObject> object;  // the collider's object
};

class Physics {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  static std::vector<PhysicsHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance = kUnlimited,
                                            std::uint32_t layerMask = kDefaultRaycastMask);
  // Same, into a caller's buffer (cleared first), for a cast every frame.
  static void raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                         std::vector<PhysicsHit>& out);
  // The nearest hit.
  static std::optional<PhysicsHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                           float maxDistance = kUnlimited,
                                           std::uint32_t layerMask = kDefaultRaycastMask);

  // Colliders in the scene (enabled or not), for tests and the inspector.
  static std::size_t colliderCount();

  // --- Debug view: the shapes as the ray casts see them now, in world space.
  static void forEachShape(const std::function<void(const ColliderShapeView&, Collider*)>& visit);
  static void appendDebugLines(std::vector<DebugSegment>& out, int circleSegments = 24);
};

}  // namespace eng
