#pragma once
// VelociraptorController: feeds an animal model's animator with how fast the model really
// moves ("Velocity", world units per second), for models whose gait follows their measured
// speed rather than a commanded one. On the animal's root, next to its Animator; runs every
// frame with its object.
#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

namespace farshot {

class VelociraptorController : public eng::Component {
 public:
  eng::Ref<eng::Transform> thisTransform;
  eng::Ref<eng::Animator> anim;
  glm::vec3 lastPos{0};  // the position one frame ago

  void onStart() override;
  void update() override;
};

}  // namespace farshot
