#pragma once
// BoxCollider: a box of `size` (full edge lengths, local units) around local `center`,
// stretched and turned with its object. See collider.h for when it is in the ray casts.
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider final : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void center(glm::vec3 c);
  glm::vec3 size() const { return size_; }
  void size(glm::vec3 s);

  ColliderDesc shapeDesc() const override;
  static void registerType();

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace eng
