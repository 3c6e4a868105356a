#pragma once
// SphereCollider: a sphere of `radius` around local `center`. Under non-uniform scale the
// radius takes the object's largest axis scale. See collider.h for when it is in the ray casts.
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider final : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void center(glm::vec3 c);
  float radius() const { return radius_; }
  void radius(float r);

  ColliderDesc shapeDesc() const override;
  static void registerType();

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace eng
