/*
 * Stores a box's centre and size, reports each setter call through shapeChanged, and builds the
 * shape description from the present values whenever it is asked for.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/type_registry.h"

namespace eng {

void BoxCollider::center(glm::vec3 c) {
  center_ = c;
  shapeChanged();
}

void BoxCollider::size(glm::vec3 s) {
  size_ = s;
  shapeChanged();
}

ColliderDesc BoxCollider::shapeDesc() const { return ColliderDesc::box(size_, center_); }

void BoxCollider::registerType() {
  auto b = registerComponent<BoxCollider>("BoxCollider")
      .field("center", &BoxCollider::center_)
      .field("size", &BoxCollider::size_);
  registerBaseFields(b);
}

FARSHOT_REGISTER(BoxCollider) { BoxCollider::registerType(); }

}  // namespace eng
