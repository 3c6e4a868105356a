#pragma once
// Transform: placement of a scene object relative to its parent. Every object has
// exactly one, created with it and destroyed with it; it is also the object's first
// component so it can be referenced like any other (Ref<Transform>).
// Conventions: left-handed, +x right, +y up, +z forward; Euler angles in degrees,
// rotation = Ry(y) * Rx(x) * Rz(z). World values are computed from the parent chain.
// The world matrix is cached: any change to any transform, or to the hierarchy, moves one
// global change counter, and a cache from an older count is recomputed on its next read. So a
// frame's drawing, when nothing moves, composes each transform's matrix once, and a reader
// (the physics) can tell from a transform's change stamp whether it moved since it last looked.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace eng {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  // Local placement.
  const glm::vec3& localPosition() const { return localPosition_; }
  void localPosition(const glm::vec3& p) { set(localPosition_, p); }
  const glm::quat& localRotation() const { return localRotation_; }
  void localRotation(const glm::quat& q) { set(localRotation_, glm::normalize(q)); }
  glm::vec3 localEulerAngles() const;
  void localEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void localScale(const glm::vec3& s) { set(localScale_, s); }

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
  const glm::mat4& localToWorldMatrix() const {
    if (worldAt_ != epoch_) refreshWorld();
    return world_;
  }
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

  // Change stamps: the global counter, and the count at which this transform's world matrix
  // last changed (its own placement or any parent's, or its place in the hierarchy). A reader
  // that kept the stamp knows the transform has not moved while the stamp stays the same.
  static std::uint64_t changeCount() { return epoch_; }
  std::uint64_t worldChangeStamp() const {
    if (worldAt_ != epoch_) refreshWorld();
    return worldChanged_;
  }
  // The hierarchy calls this when the object gets another parent (or none).
  void parentChanged() { changed_ = ++epoch_; }

 private:
  template <class T>
  void set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    changed_ = ++epoch_;
  }
  void refreshWorld() const;

  static inline std::uint64_t epoch_ = 1;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  std::uint64_t changed_ = ++epoch_;
  mutable std::uint64_t worldAt_ = 0;  // the count world_ was composed at
  mutable std::uint64_t worldChanged_ = 0;
  mutable glm::mat4 world_{1.0f};
};

// Euler conversions shared by the engine (degrees, rotation = Ry * Rx * Rz).
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

}  // namespace eng
