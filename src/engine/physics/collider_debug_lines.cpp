/*
 * Turns the shapes of a PhysicsWorld into line segments. Each case builds its points in the
 * shape's own frame from s.dims, and the Emitter sends both ends of a line through the frame
 * matrix before appending it. The caller's vector keeps what it already held.
 */
#include "engine/physics/collider_debug_lines.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/physics/physics_world.h"

namespace eng {
namespace {

struct Emitter {
  const glm::mat4& frame;
  std::vector<DebugSegment>& out;

  glm::vec3 toWorld(glm::vec3 p) const { return glm::vec3(frame * glm::vec4(p, 1.0f)); }
  void line(glm::vec3 a, glm::vec3 b) const { out.push_back({toWorld(a), toWorld(b)}); }

  // Arc in the plane of unit axes u, v around c, from angle a0 to a1.
  void arc(glm::vec3 c, glm::vec3 u, glm::vec3 v, float r, float a0, float a1, int segments) const {
    glm::vec3 prev = c + r * (std::cos(a0) * u + std::sin(a0) * v);
    for (int i = 1; i <= segments; ++i) {
      // Computed from i and not summed up, so rounding does not pile up along the arc.
      const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec3 p = c + r * (std::cos(a) * u + std::sin(a) * v);
      line(prev, p);
      prev = p;
    }
  }
};

}  // namespace

void appendColliderDebugLines(const PhysicsWorld& world, std::vector<DebugSegment>& out, int circleSegments) {
  // Half circles get n / 2 segments, so the minimum of 4 leaves them at least two.
  const int n = std::max(4, circleSegments);
  const float pi = glm::pi<float>();
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  world.forEachShape([&](const ColliderShapeView& s) {
    const Emitter e{s.frame, out};
    switch (s.kind) {
      case ColliderKind::Box: {
        const glm::vec3 h = s.dims;
        for (int axis = 0; axis < 3; ++axis) {
          // u and v are the other two axes: for axis 1 they are 2 and 0. Four sign pairs for each
          // of three axes give the 12 edges.
          const int u = (axis + 1) % 3, v = (axis + 2) % 3;
          for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
              glm::vec3 a(0.0f);
              a[u] = su * h[u];
              a[v] = sv * h[v];
              glm::vec3 b = a;
              a[axis] = -h[axis];
              b[axis] = h[axis];
              e.line(a, b);
            }
        }
        break;
      }
      case ColliderKind::Sphere:
        e.arc(glm::vec3(0.0f), x, y, s.dims.x, 0.0f, 2 * pi, n);
        e.arc(glm::vec3(0.0f), y, z, s.dims.x, 0.0f, 2 * pi, n);
        e.arc(glm::vec3(0.0f), z, x, s.dims.x, 0.0f, 2 * pi, n);
        break;
      case ColliderKind::Capsule: {
        const float r = s.dims.x;
        // Height counts the caps: radius 0.5 and height 2 leave 0.5 above and below the centre. A
        // height under two radii gives 0, a plain sphere.
        const float hs = std::max(0.0f, s.dims.y * 0.5f - r);
        const glm::vec3 top(0, hs, 0), bottom(0, -hs, 0);
        e.arc(top, x, z, r, 0.0f, 2 * pi, n);
        e.arc(bottom, x, z, r, 0.0f, 2 * pi, n);
        // With y as the second axis, 0 to pi bends upwards and pi to 2 pi downwards.
        e.arc(top, x, y, r, 0.0f, pi, n / 2);
        e.arc(top, z, y, r, 0.0f, pi, n / 2);
        e.arc(bottom, x, y, r, pi, 2 * pi, n / 2);
        e.arc(bottom, z, y, r, pi, 2 * pi, n / 2);
        for (glm::vec3 side : {x, -x, z, -z}) e.line(top + side * r, bottom + side * r);
        break;
      }
      case ColliderKind::Mesh: {
        const auto& v = s.meshVertices;
        const auto& idx = s.meshIndices;
        // An edge shared by two triangles is drawn twice.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
          const glm::vec3 a = s.dims * v[idx[i]], b = s.dims * v[idx[i + 1]], c = s.dims * v[idx[i + 2]];
          e.line(a, b);
          e.line(b, c);
          e.line(c, a);
        }
        break;
      }
    }
  });
}

}  // namespace eng
