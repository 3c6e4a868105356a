/*
 * Keeps a component's entry in the physics scene in step with its lifetime. An enable adds the
 * shape if it has no entry yet, later enables and disables switch that entry, and destruction or a
 * new shape removes it.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_scene.h"

namespace eng {

Collider::~Collider() { detach(); }

void Collider::attach() {
  auto scene = scene_.lock();
  if (scene && id_.valid()) {
    scene->setEnabled(id_, true);
    return;
  }
  scene = PhysicsScene::current();
  if (!scene) return;
  const ColliderDesc desc = shapeDesc();
  if (desc.kind == ColliderKind::Mesh && desc.indices.size() < 3) {
    // Told at the next query, so code that adds the component and then gives it a mesh
    // hears nothing.
    scene->noteEmpty(*this);
    return;
  }
  scene_ = scene;
  id_ = scene->add(*this);
}

void Collider::detach() {
  if (auto scene = scene_.lock(); scene && id_.valid()) scene->remove(id_);
  scene_.reset();
  id_ = ColliderId{};
}

void Collider::onEnable() { attach(); }

void Collider::onDisable() {
  if (auto scene = scene_.lock(); scene && id_.valid()) scene->setEnabled(id_, false);
}

void Collider::onDestroy() { detach(); }

void Collider::shapeChanged() {
  // A disabled collider with an entry goes on: its old shape is removed now and the next enable
  // adds the new one.
  if (!id_.valid() && !isActiveAndEnabled()) return;
  detach();
  loggedEmpty_ = false;
  if (isActiveAndEnabled()) attach();
}

}  // namespace eng
