#pragma once
// Private to PhysicsWorld: the Bullet side of one collider (its shape at the current
// scale) and the split of an object's world matrix into a rigid pose plus scale.
// Bullet types stay inside src/engine/physics/*.cpp and this header.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/collider_desc.h"

namespace eng {

// world = translate(translation) * mat4(rotation) * scale(scale); rotation proper
// (a mirrored matrix puts the sign into scale.x), shear dropped.
struct WorldPose {
  glm::mat3 rotation{1.0f};
  glm::vec3 translation{0.0f};
  glm::vec3 scale{1.0f};
};
WorldPose decomposeWorld(const glm::mat4& world);

class ColliderShape {
 public:
  // nullptr (and one error line) when the description holds nothing that can be hit:
  // a mesh with no valid triangle. Bad indices are dropped with one line.
  static std::unique_ptr<ColliderShape> create(const ColliderDesc& desc);

  ColliderKind kind() const { return kind_; }
  btCollisionShape* bulletShape() const { return shape_.get(); }
  // Recreates (primitives) or rescales (meshes) the Bullet shape. Returns true when
  // the shape object changed and the collision object must be pointed at it again.
  bool setScale(glm::vec3 scale);
  // Rigid transform of the shape's centre for an object at `pose`.
  btTransform bulletTransform(const WorldPose& pose) const;

  // Current scaled dimensions (see ColliderShapeView::dims).
  glm::vec3 scaledDims() const;
  glm::vec3 scaledHalfExtents() const { return halfExtentsScaled_; }
  float scaledRadius() const { return radiusScaled_; }
  float scaledHalfSegment() const { return halfSegmentScaled_; }
  glm::vec3 scale() const { return scale_; }

  const std::vector<glm::vec3>& meshVertices() const { return vertices_; }
  const std::vector<std::uint32_t>& meshIndices() const { return indices_; }

 private:
  ColliderShape() = default;
  void rebuildPrimitive();

  ColliderKind kind_ = ColliderKind::Box;
  glm::vec3 center_{0.0f};
  glm::vec3 halfExtents_{0.5f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  glm::vec3 scale_{1.0f};
  glm::vec3 halfExtentsScaled_{0.5f};
  float radiusScaled_ = 0.5f;
  float halfSegmentScaled_ = 0.5f;

  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray_;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace eng
