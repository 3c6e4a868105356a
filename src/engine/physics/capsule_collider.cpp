#include "engine/physics/capsule_collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/type_registry.h"

namespace eng {

void CapsuleCollider::center(glm::vec3 c) {
  center_ = c;
  shapeChanged();
}

void CapsuleCollider::radius(float r) {
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::height(float h) {
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::direction(CapsuleDirection d) {
  direction_ = d;
  shapeChanged();
}

// The physics world's capsules run along Y. A quarter turn maps Y onto the chosen axis; the
// object's matrix times this frame then scales the capsule's length by that axis's scale.
glm::mat4 CapsuleCollider::shapeFrame() const {
  switch (direction_) {
    case CapsuleDirection::X:
      return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0, 0, 1));
    case CapsuleDirection::Z:
      return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    case CapsuleDirection::Y:
      break;
  }
  return glm::mat4(1.0f);
}

ColliderDesc CapsuleCollider::shapeDesc() const {
  // `center` is in the object's frame; the shape's frame is turned, so turn it back.
  const glm::vec3 c = glm::vec3(glm::transpose(shapeFrame()) * glm::vec4(center_, 0.0f));
  return ColliderDesc::capsule(radius_, height_, c);
}

void CapsuleCollider::registerType() {
  auto b = registerComponent<CapsuleCollider>("CapsuleCollider")
      .field("center", &CapsuleCollider::center_)
      .field("radius", &CapsuleCollider::radius_)
      .field("height", &CapsuleCollider::height_)
      .field("direction", &CapsuleCollider::direction_);
  registerBaseFields(b);
}

FARSHOT_REGISTER(CapsuleCollider) {
  registerEnum<CapsuleDirection>(
      {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
  CapsuleCollider::registerType();
}

}  // namespace eng
