#pragma once
// PhysicsWorld: the colliders of one scene and the ray casts against them.
// Collision only (no bodies, no dynamics): shots ask which colliders a ray crosses.
// Owned by whoever owns the scene's physics (the collider components' system); every
// call happens on the main thread. Colliders are named by ColliderId; the component
// layer keeps the id and pushes the object's world matrix and layer when they change.
//
// Contract of raycastAll: one hit per collider (the nearest point where the ray enters
// it), nearest first, equal distances in the order the colliders were added. A ray
// starting inside a box, sphere or capsule does not hit that collider. Disabled
// colliders, colliders on layers outside the mask and meshes without triangles are
// never hit.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/collider_desc.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

// A collider as debug drawing sees it, in world space.
struct ColliderShapeView {
  ColliderId id;
  ColliderKind kind = ColliderKind::Box;
  // Rotation and translation of the shape's centre (no scale).
  glm::mat4 frame{1.0f};
  // Scaled dimensions: box half extents; sphere (r, r, r); capsule (radius, height, radius);
  // mesh: the (signed) scale applied to `meshVertices` before `frame`.
  glm::vec3 dims{0.0f};
  std::span<const glm::vec3> meshVertices;
  std::span<const std::uint32_t> meshIndices;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Colliders. A call with an id that is not (or no longer) in this world logs one
  // error line and changes nothing.
  ColliderId add(ColliderDesc desc, const glm::mat4& world = glm::mat4(1.0f));
  bool remove(ColliderId id);
  bool contains(ColliderId id) const;
  std::size_t size() const;

  // World matrix of the owning object, scale included. Non-uniform scale stretches boxes
  // and meshes; spheres take the largest axis scale, capsules the largest of X and Z for
  // the radius and Y for the height.
  void setTransform(ColliderId id, const glm::mat4& world);
  void setEnabled(ColliderId id, bool enabled);
  bool enabled(ColliderId id) const;
  void setLayer(ColliderId id, int layer);  // 0..31; others log and keep the old layer
  int layer(ColliderId id) const;
  void setUserData(ColliderId id, std::uint64_t userData);
  std::uint64_t userData(ColliderId id) const;

  // --- Queries. `direction` need not be unit length; a zero or non-finite ray logs and
  // returns no hits. maxDistance = infinity means unlimited.
  std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     std::uint32_t layerMask = kDefaultRaycastMask) const;
  // Same, into a caller's buffer (cleared first) so a per-frame cast does not allocate.
  void raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                  std::vector<RaycastHit>& out) const;

  // Every collider that can be hit (enabled, with a shape), for debug drawing.
  void forEachShape(const std::function<void(const ColliderShapeView&)>& visit) const;

  // Benchmark baseline: Bullet's own ray test and all-hits callback over the same segment
  // and world raycastAll would use, without our narrow phase, sorting or hit records.
  // Returns Bullet's hit count.
  std::size_t bulletRayTestBaseline(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    std::uint32_t layerMask) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
