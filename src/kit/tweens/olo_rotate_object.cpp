/*
 * Turns the object every update by its Euler rates times the frame's length.
 */
#include "kit/tweens/olo_rotate_object.h"

#include "engine/core/time.h"
#include "engine/scene/type_registry.h"

namespace farshot {

void Olo_RotateObject::update() {
  const glm::quat d = eng::quatFromEuler(rotateSpeed * eng::Time::deltaTime());
  eng::Transform& t = transform();
  // Multiplying the step on the right turns about the object's own axes, on the left about the
  // world's.
  if (space == eng::Space::Self)
    t.localRotation(t.localRotation() * d);
  else
    t.rotation(d * t.rotation());
}

FARSHOT_REGISTER(Olo_RotateObject) {
  eng::registerComponent<Olo_RotateObject>("Olo_RotateObject")
      .field("space", &Olo_RotateObject::space)
      .field("rotateSpeed", &Olo_RotateObject::rotateSpeed);
}

}  // namespace farshot
