/*
 * Builds the Bullet shape behind a collider and splits object matrices into rotation, translation
 * and scale. create() makes the shape at scale one; setScale() then remakes a box, sphere or
 * capsule from its unscaled sizes, or changes the scaling of a mesh's wrapper. When setScale()
 * returns true the old shape object is gone, so a pointer taken earlier from bulletShape() must be
 * replaced.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.h"

namespace eng {
namespace {

// Bullet divides by the scale and by shape sizes; a zero stays a sliver, never a NaN.
constexpr float kMinExtent = 1e-6f;

float atLeast(float v) { return std::max(std::fabs(v), kMinExtent); }

// Lifts each component to the minimum size without losing its sign: 0 becomes 1e-6 and -2 stays
// -2, so a mirrored mesh stays mirrored.
glm::vec3 keepSign(glm::vec3 s) {
  for (int k = 0; k < 3; ++k) s[k] = std::copysign(atLeast(s[k]), s[k]);
  return s;
}

btVector3 bt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }

// Equal to a few parts in a million of the larger value (a sign change always differs).
bool sameScale(glm::vec3 a, glm::vec3 b) {
  constexpr float kRelative = 4e-6f;
  for (int k = 0; k < 3; ++k) {
    if (std::signbit(a[k]) != std::signbit(b[k])) return false;
    if (std::fabs(a[k] - b[k]) > kRelative * std::max(std::fabs(a[k]), std::fabs(b[k]))) return false;
  }
  return true;
}

}  // namespace

WorldPose decomposeWorld(const glm::mat4& m) {
  WorldPose pose;
  pose.translation = glm::vec3(m[3]);
  glm::vec3 c[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
  for (int k = 0; k < 3; ++k) pose.scale[k] = glm::length(c[k]);
  // Lengths cannot show a mirror, so the determinant does, and X takes the sign whichever axis was
  // mirrored. A scale of (1, 1, -1) comes back as (-1, 1, 1) with a half turn about Y, which is
  // the same matrix.
  if (glm::determinant(glm::mat3(m)) < 0.0f) pose.scale.x = -pose.scale.x;

  // Gram-Schmidt, falling back to the unit axes for a squashed (zero-scale) column.
  static const glm::vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 r[3];
  for (int k = 0; k < 3; ++k) {
    glm::vec3 v = std::fabs(pose.scale[k]) > kMinExtent ? c[k] / pose.scale[k] : kAxes[k];
    // Taking away what an axis shares with the earlier ones removes shear. The first column keeps
    // its direction, so the column order matters.
    for (int j = 0; j < k; ++j) v -= glm::dot(v, r[j]) * r[j];
    const float len = glm::length(v);
    if (len < 1e-6f) {
      v = k == 2 ? glm::cross(r[0], r[1]) : kAxes[k];
      for (int j = 0; j < k; ++j) v -= glm::dot(v, r[j]) * r[j];
    }
    r[k] = glm::normalize(v);
  }
  // A squashed matrix has a zero determinant, which hides a mirror from the test above; a
  // left-handed set is turned right-handed here.
  if (glm::dot(glm::cross(r[0], r[1]), r[2]) < 0.0f) r[2] = -r[2];
  pose.rotation = glm::mat3(r[0], r[1], r[2]);
  return pose;
}

std::unique_ptr<ColliderShape> ColliderShape::create(const ColliderDesc& desc) {
  std::unique_ptr<ColliderShape> s(new ColliderShape());
  s->kind_ = desc.kind;
  s->center_ = desc.center;
  switch (desc.kind) {
    case ColliderKind::Box:
      s->halfExtents_ = glm::abs(desc.size) * 0.5f;
      break;
    case ColliderKind::Sphere:
      s->radius_ = std::fabs(desc.radius);
      break;
    case ColliderKind::Capsule:
      s->radius_ = std::fabs(desc.radius);
      s->height_ = std::fabs(desc.height);
      break;
    case ColliderKind::Mesh: {
      const std::size_t nv = desc.vertices.size();
      // Starts with the one or two indices left over at the end; a bad index then costs its whole
      // triangle. Eight indices with one bad triangle give 2 + 3 = 5 dropped.
      std::size_t dropped = desc.indices.size() % 3;
      for (std::size_t i = 0; i + 2 < desc.indices.size(); i += 3) {
        const std::uint32_t a = desc.indices[i], b = desc.indices[i + 1], c = desc.indices[i + 2];
        if (a >= nv || b >= nv || c >= nv) {
          dropped += 3;
          continue;
        }
        s->indices_.insert(s->indices_.end(), {a, b, c});
      }
      if (dropped > 0)
        log::error("mesh collider: dropped ", dropped, " of ", desc.indices.size(),
                   " indices (out of range or an incomplete triangle)");
      if (s->indices_.empty()) {
        log::error("mesh collider has no triangles; it will never be hit");
        return nullptr;
      }
      s->vertices_ = desc.vertices;
      // Bullet reads through these pointers and makes no copy, so vertices_ and indices_ must not
      // change or reallocate while the shapes exist.
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(s->indices_.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->indices_.data());
      part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
      part.m_numVertices = static_cast<int>(s->vertices_.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(s->vertices_.data());
      part.m_vertexStride = sizeof(glm::vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      s->meshArray_ = std::make_unique<btTriangleIndexVertexArray>();
      s->meshArray_->addIndexedMesh(part, PHY_INTEGER);
      s->meshShape_ = std::make_unique<btBvhTriangleMeshShape>(s->meshArray_.get(), true, true);
      // The BVH is built once; scale goes through the wrapper, which is cheap to change.
      s->shape_ = std::make_unique<btScaledBvhTriangleMeshShape>(s->meshShape_.get(), btVector3(1, 1, 1));
      return s;
    }
  }
  // Needed even at scale one: setScale() returns early for an equal scale and would leave shape_
  // null.
  s->rebuildPrimitive();
  return s;
}

// The comparison is with the last scale applied, not the last one passed in, so slow drift still
// adds up to a change.
bool ColliderShape::setScale(glm::vec3 scale) {
  // A scale read back from a turning object's matrix wobbles in its last bits; rebuilding a
  // Bullet shape for that noise would cost every moving animal a shape a frame.
  if (sameScale(scale, scale_)) return false;
  scale_ = scale;
  if (kind_ == ColliderKind::Mesh) {
    shape_->setLocalScaling(bt(keepSign(scale)));
    return false;
  }
  rebuildPrimitive();
  return true;
}

void ColliderShape::rebuildPrimitive() {
  const glm::vec3 a = glm::abs(scale_);
  switch (kind_) {
    case ColliderKind::Box: {
      halfExtentsScaled_ = halfExtents_ * a;
      // Only Bullet's copy is lifted to the minimum; halfExtentsScaled_ keeps a true zero.
      auto box = std::make_unique<btBoxShape>(bt(glm::max(halfExtentsScaled_, glm::vec3(kMinExtent))));
      // Only the broad phase uses Bullet's box; a margin would fatten its bounds.
      box->setMargin(0.0f);
      shape_ = std::move(box);
      break;
    }
    case ColliderKind::Sphere:
      // A sphere cannot become an ellipsoid, so the largest axis wins: radius 0.5 at scale (1, 2,
      // 3) gives 1.5.
      radiusScaled_ = radius_ * std::max({a.x, a.y, a.z});
      shape_ = std::make_unique<btSphereShape>(atLeast(radiusScaled_));
      break;
    case ColliderKind::Capsule:
      radiusScaled_ = radius_ * std::max(a.x, a.z);
      // Half the distance between the cap centres. Radius 0.5 and height 2 at scale (1, 2, 1) give
      // 2 - 0.5 = 1.5; at scale (2, 1, 1) they give 1 - 1 = 0, a sphere.
      halfSegmentScaled_ = std::max(0.0f, height_ * a.y * 0.5f - radiusScaled_);
      shape_ = std::make_unique<btCapsuleShape>(atLeast(radiusScaled_), 2.0f * halfSegmentScaled_);
      break;
    case ColliderKind::Mesh:
      break;
  }
}

btTransform ColliderShape::bulletTransform(const WorldPose& pose) const {
  // The centre is scaled, sign included, before it is turned, because the Bullet transform itself
  // carries no scale.
  const glm::vec3 origin = kind_ == ColliderKind::Mesh
                               ? pose.translation
                               : pose.translation + pose.rotation * (pose.scale * center_);
  const glm::mat3& r = pose.rotation;
  // btMatrix3x3 takes rows; glm stores columns.
  const btMatrix3x3 basis(r[0][0], r[1][0], r[2][0], r[0][1], r[1][1], r[2][1], r[0][2], r[1][2], r[2][2]);
  return btTransform(basis, bt(origin));
}

glm::vec3 ColliderShape::scaledDims() const {
  switch (kind_) {
    case ColliderKind::Box:
      return halfExtentsScaled_;
    case ColliderKind::Sphere:
      return glm::vec3(radiusScaled_);
    case ColliderKind::Capsule:
      // Height is put together again from the clamped parts, so it is never less than twice the
      // radius.
      return glm::vec3(radiusScaled_, 2.0f * (halfSegmentScaled_ + radiusScaled_), radiusScaled_);
    case ColliderKind::Mesh:
      return keepSign(scale_);
  }
  return glm::vec3(0.0f);
}

}  // namespace eng
