#include "targets/velociraptor_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/scene/type_registry.h"

namespace farshot {

void VelociraptorController::onStart() {
  thisTransform = &transform();
  anim = getComponent<eng::Animator>();
  lastPos = transform().position();
}

void VelociraptorController::update() {
  eng::Transform* t = thisTransform.get();
  if (!t) return;
  const glm::vec3 position = t->position();
  // A frame that took no game time (paused) says nothing about speed: keep the last value
  // instead of dividing by zero.
  const float dt = eng::Time::deltaTime();
  if (eng::Animator* a = anim.get(); a && dt > 0)
    a->setFloat("Velocity", glm::length(position - lastPos) / dt);
  lastPos = position;
}

FARSHOT_REGISTER(VelociraptorController) {
  eng::registerComponent<VelociraptorController>("VelociraptorController")
      .field("thisTransform", &VelociraptorController::thisTransform)
      .field("anim", &VelociraptorController::anim)
      .field("lastPos", &VelociraptorController::lastPos);
}

}  // namespace farshot
