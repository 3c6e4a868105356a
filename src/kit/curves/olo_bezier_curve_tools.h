/*
 * Evaluates a point on a curve as a weighted sum of its control points, with the overload chosen
 * by how many are passed. The weights add up to 1, and t is not clamped, so values outside 0 to 1
 * extrapolate.
 */
#pragma once
// Bezier points in Bernstein form: linear, quadratic and cubic. Pure functions.
#include <glm/glm.hpp>

namespace farshot {

class Olo_BezierCurveTools {
 public:
  static glm::vec3 GetBezierCurvePoint(const glm::vec3& P0, const glm::vec3& P1, float t) {
    return (1 - t) * P0 + t * P1;
  }
  static glm::vec3 GetBezierCurvePoint(const glm::vec3& P0, const glm::vec3& P1, const glm::vec3& P2,
                                       float t) {
    const float u = 1 - t;
    return u * u * P0 + 2 * u * t * P1 + t * t * P2;
  }
  static glm::vec3 GetBezierCurvePoint(const glm::vec3& P0, const glm::vec3& P1, const glm::vec3& P2,
                                       const glm::vec3& P3, float t) {
    // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    return u * u * u * P0 + 3 * u * u * t * P1 + 3 * u * t * t * P2 + t * t * t * P3;
  }
};

}  // namespace farshot
