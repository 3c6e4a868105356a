#pragma once
// Private to src/engine/physics: the PhysicsWorld of one World and the collider components in
// it, with the placement and layer each was last given. One per world (PerWorld), made when
// the first collider is enabled or the first query runs. sync() runs at the start of every
// query: each enabled collider whose object's placement (or a parent's) or layer changed since
// is pushed to the PhysicsWorld, so a ray cast always sees this very moment's placement.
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
  // The local placement of one transform on the way from a collider's object to its root.
  // The world matrix is a function of these alone, so comparing them (ten floats a level)
  // tells whether it moved without composing it.
  struct Link {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  struct Entry {
    Collider* collider = nullptr;
    std::uint32_t generation = 0;
    bool enabled = false;
    int layer = 0;
    std::vector<Link> chain;  // the object first, its root last
  };
  Entry* find(ColliderId id);
  static glm::mat4 placementOf(const Collider& c);
  // True (and the chain brought up to date) when any transform on the way changed.
  static bool chainMoved(const Collider& c, std::vector<Link>& chain);

  PhysicsWorld world_;
  std::vector<Entry> entries_;  // by ColliderId::slot
  std::vector<RaycastHit> scratch_;
  std::vector<Ref<Collider>> empties_;
};

}  // namespace eng
