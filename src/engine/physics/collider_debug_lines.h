#pragma once
// Wire-frame outlines of a PhysicsWorld's colliders for the debug overlay: box edges,
// three great circles per sphere, a capsule's rings and side lines, mesh triangle edges.
// Called by the debug drawing pass when it is switched on; world-space segments.
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

class PhysicsWorld;

struct DebugSegment {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
};

// Appends to `out`; `circleSegments` (at least 4) sets how round spheres and capsules look.
void appendColliderDebugLines(const PhysicsWorld& world, std::vector<DebugSegment>& out,
                              int circleSegments = 24);

}  // namespace eng
