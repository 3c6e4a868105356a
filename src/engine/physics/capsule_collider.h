#pragma once
// CapsuleCollider: a capsule `height` long end to end (caps included) and `radius` thick,
// around local `center`, along the object's local X, Y or Z axis. The height follows the
// object's scale along that axis, the radius the larger of the other two. See collider.h for
// when it is in the ray casts.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace eng {

enum class CapsuleDirection : std::uint8_t { X, Y, Z };

class CapsuleCollider final : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void center(glm::vec3 c);
  float radius() const { return radius_; }
  void radius(float r);
  float height() const { return height_; }
  void height(float h);
  CapsuleDirection direction() const { return direction_; }
  void direction(CapsuleDirection d);

  ColliderDesc shapeDesc() const override;
  glm::mat4 shapeFrame() const override;
  static void registerType();

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace eng
