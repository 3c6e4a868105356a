#pragma once
// Private to src/engine/physics: the PhysicsWorld of one World and the collider components in
// it, with the placement and layer each was last given. One per world (PerWorld), made when
// the first collider is enabled or the first query runs. sync() runs at the start of every
// query: each enabled collider whose object's placement (or a parent's) or layer changed since
// is pushed to the PhysicsWorld, so a ray cast always sees this very moment's placement. The
// transforms' change stamps tell what moved: a query after which nothing moved costs nothing,
// and an unmoved collider costs a stamp compare.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/physics_world.h"

namespace eng {

class Collider;
class World;

class PhysicsScene {
 public:
  explicit PhysicsScene(World&) {}

  // The current world's scene, made on first use; nullptr without a world.
  static std::shared_ptr<PhysicsScene> current();
  // The current world's scene if one was made.
  static std::shared_ptr<PhysicsScene> existing();

  // Adds the collider's shape at its object's current placement. Invalid id when the shape
  // has nothing to hit (the PhysicsWorld logged why).
  ColliderId add(Collider& collider);
  void remove(ColliderId id);
  void setEnabled(ColliderId id, bool enabled);
  // A mesh collider with nothing to hit: logged once at the next sync if it is still empty.
  void noteEmpty(Collider& collider);
  // Brings every enabled collider up to its object's placement and layer.
  void sync();

  Collider* colliderOf(ColliderId id) const;
  PhysicsWorld& world() { return world_; }
  std::vector<RaycastHit>& scratch() { return scratch_; }

 private:
  struct Entry {
    Collider* collider = nullptr;
    std::uint32_t generation = 0;
    bool enabled = false;
    int layer = 0;
    std::uint64_t placedAt = 0;  // the object's world change stamp when last pushed
  };
  Entry* find(ColliderId id);
  static glm::mat4 placementOf(const Collider& c);

  PhysicsWorld world_;
  std::vector<Entry> entries_;  // by ColliderId::slot
  std::vector<RaycastHit> scratch_;
  std::vector<Ref<Collider>> empties_;
  // The change counts of the last sync (0: none yet); a set of enabled colliders that changed
  // since also needs a look.
  std::uint64_t syncedTransforms_ = 0;
  std::uint64_t syncedLayers_ = 0;
  bool entriesChanged_ = true;
};

}  // namespace eng
