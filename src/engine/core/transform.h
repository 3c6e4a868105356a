#pragma once
// Transform: placement of a scene object relative to its parent. Every object has
// exactly one, created with it and destroyed with it; it is also the object's first
// component so it can be referenced like any other (Ref<Transform>).
// Conventions: left-handed, +x right, +y up, +z forward; Euler angles in degrees,
// rotation = Ry(y) * Rx(x) * Rz(z). World values are computed from the parent chain.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace eng {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  // Local placement.
  const glm::vec3& localPosition() const { return localPosition_; }
  void localPosition(const glm::vec3& p) { localPosition_ = p; }
  const glm::quat& localRotation() const { return localRotation_; }
  void localRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
  glm::vec3 localEulerAngles() const;
  void localEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void localScale(const glm::vec3& s) { localScale_ = s; }

  // World placement.
  glm::vec3 position() const;
  void position(const glm::vec3& p);
  glm::quat rotation() const;
  void rotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void eulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void forward(const glm::vec3& direction);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  // Rotation only (unaffected by scale).
  glm::vec3 transformDirection(const glm::vec3& d) const;
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const;
  // Rotation and scale, no translation.
  glm::vec3 transformVector(const glm::vec3& v) const;
  glm::vec3 inverseTransformVector(const glm::vec3& v) const;

  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void lookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void translate(const glm::vec3& delta, Space space = Space::Self);

  // Hierarchy (the object owns its children; these answer through it).
  Transform* parent() const;
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* child(std::size_t index) const;
  // A child by name, or a path of names separated by '/', relative to this transform.
  Transform* find(std::string_view path) const;
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);
  void setAsLastSibling();
  void setAsFirstSibling();
  bool isChildOf(const Transform& other) const;
  Transform& root();

 private:
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
};

// Euler conversions shared by the engine (degrees, rotation = Ry * Rx * Rz).
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

}  // namespace eng
