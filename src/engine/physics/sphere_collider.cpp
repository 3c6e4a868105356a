/*
 * Holds a sphere's centre and radius for the collider base: each setter stores its value before
 * calling shapeChanged(), and shapeDesc() builds a new description from the current fields each
 * time it is asked.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/scene/type_registry.h"

namespace eng {

void SphereCollider::center(glm::vec3 c) {
  center_ = c;
  shapeChanged();
}

void SphereCollider::radius(float r) {
  radius_ = r;
  shapeChanged();
}

ColliderDesc SphereCollider::shapeDesc() const { return ColliderDesc::sphere(radius_, center_); }

void SphereCollider::registerType() {
  auto b = registerComponent<SphereCollider>("SphereCollider")
      .field("center", &SphereCollider::center_)
      .field("radius", &SphereCollider::radius_);
  registerBaseFields(b);
}

FARSHOT_REGISTER(SphereCollider) { SphereCollider::registerType(); }

}  // namespace eng
