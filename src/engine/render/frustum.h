#pragma once
// The six planes of a view-projection matrix, for sphere tests (camera passes, shadow cascades).
#include <algorithm>
#include <glm/glm.hpp>

namespace eng {

struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  bool outside(glm::vec3 c, float radius) const {
    for (const auto& p : planes) {
      float len = glm::length(glm::vec3(p));
      if (glm::dot(glm::vec3(p), c) + p.w < -radius * len) return true;
    }
    return false;
  }
};

// The largest axis scale of a transform: a bounding sphere's radius grows by it.
inline float maxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace eng
