#pragma once
// Exact ray tests against the primitive collider shapes, in the shape's own frame
// (centred on the origin, capsule along Y). PhysicsWorld uses them for the narrow
// phase of boxes, spheres and capsules: a shot's hit point decides its score, and
// an iterative convex cast lands centimetres off on rotated boxes.
//
// `dir` must be unit length. A ray that starts inside the shape does not hit it.
#include <glm/vec3.hpp>
#include <optional>

namespace eng {

struct RayPrimitiveHit {
  float t = 0.0f;          // distance along the ray
  glm::vec3 normal{0.0f};  // unit, shape frame
};

std::optional<RayPrimitiveHit> rayBox(glm::vec3 origin, glm::vec3 dir, glm::vec3 halfExtents);
std::optional<RayPrimitiveHit> raySphere(glm::vec3 origin, glm::vec3 dir, float radius);
// `halfSegment`: half the distance between the two cap centres.
std::optional<RayPrimitiveHit> rayCapsule(glm::vec3 origin, glm::vec3 dir, float radius, float halfSegment);

}  // namespace eng
