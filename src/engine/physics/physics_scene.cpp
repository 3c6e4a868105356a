/*
 * Ties the ids of a PhysicsWorld to collider components and carries object movement into that
 * world on demand. The table is indexed by slot, and find() checks the generation before an entry
 * is used. Adding, removing and switching change the table and the world together, while placement
 * waits for sync().
 */
#include "engine/physics/physics_scene.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/per_world.h"

namespace eng {
namespace {

PerWorld<PhysicsScene>& scenes() {
  static PerWorld<PhysicsScene> s;
  return s;
}

}  // namespace

std::shared_ptr<PhysicsScene> PhysicsScene::current() { return scenes().get(); }
std::shared_ptr<PhysicsScene> PhysicsScene::existing() { return scenes().peek(); }

glm::mat4 PhysicsScene::placementOf(const Collider& c) {
  return c.transform().localToWorldMatrix() * c.shapeFrame();
}

PhysicsScene::Entry* PhysicsScene::find(ColliderId id) {
  if (!id.valid() || id.slot >= entries_.size()) return nullptr;
  Entry& e = entries_[id.slot];
  // An id kept after its collider was removed fails here, so late calls with it do nothing.
  return e.collider && e.generation == id.generation ? &e : nullptr;
}

ColliderId PhysicsScene::add(Collider& collider) {
  ColliderDesc desc = collider.shapeDesc();
  const int layer = collider.sceneObject().layer();
  desc.layer = layer;
  desc.enabled = true;
  const ColliderId id = world_.add(std::move(desc), placementOf(collider));
  if (entries_.size() <= id.slot) entries_.resize(id.slot + 1);
  Entry& e = entries_[id.slot];
  e = Entry{&collider, id.generation, true, layer, collider.transform().worldChangeStamp()};
  return id;
}

void PhysicsScene::remove(ColliderId id) {
  if (Entry* e = find(id)) {
    *e = Entry{};
    world_.remove(id);
  }
}

void PhysicsScene::setEnabled(ColliderId id, bool enabled) {
  Entry* e = find(id);
  if (!e || e->enabled == enabled) return;
  e->enabled = enabled;
  // sync() passes over disabled colliders, so one switched on again may have an old placement. The
  // flag makes the next sync() look even if no transform has changed since.
  entriesChanged_ = true;
  world_.setEnabled(id, enabled);
}

void PhysicsScene::noteEmpty(Collider& collider) { empties_.emplace_back(&collider); }

void PhysicsScene::sync() {
  for (const Ref<Collider>& r : empties_) {
    Collider* c = r.get();
    // Since it was noted, the collider may have gone, been disabled or been given triangles.
    // loggedEmpty_ holds it to one message until shapeChanged() clears the flag.
    if (!c || !c->isActiveAndEnabled() || c->id_.valid() || c->loggedEmpty_) continue;
    c->loggedEmpty_ = true;
    log::error("MeshCollider on '", c->sceneObject().path(),
               "' has no mesh with triangles; nothing will hit it");
  }
  empties_.clear();
  const std::uint64_t transforms = Transform::changeCount(), layers = SceneObject::layerChangeCount();
  // The empty colliders are handled before this return, since noting one changes none of these
  // values.
  if (!entriesChanged_ && transforms == syncedTransforms_ && layers == syncedLayers_) return;
  const bool layersMoved = layers != syncedLayers_;
  syncedTransforms_ = transforms;
  syncedLayers_ = layers;
  entriesChanged_ = false;
  for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    if (!e.collider || !e.enabled) continue;
    const ColliderId id{slot, e.generation};
    if (layersMoved) {
      if (const int layer = e.collider->sceneObject().layer(); layer != e.layer) {
        e.layer = layer;
        world_.setLayer(id, layer);
      }
    }
    const std::uint64_t stamp = e.collider->transform().worldChangeStamp();
    // The stamp is compared for difference, not order: 7 against 7 skips the matrix work, 9
    // against 7 pushes the placement.
    if (stamp != e.placedAt) {
      e.placedAt = stamp;
      world_.setTransform(id, placementOf(*e.collider));
    }
  }
}

Collider* PhysicsScene::colliderOf(ColliderId id) const {
  // The cast is there only because find() is not const; it changes nothing.
  return const_cast<PhysicsScene*>(this)->find(id) ? entries_[id.slot].collider : nullptr;
}

}  // namespace eng
