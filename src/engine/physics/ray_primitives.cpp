#include "engine/physics/ray_primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>

namespace eng {
namespace {

// Nearest non-negative root of |o + t d - c|^2 = r^2 with the origin outside.
std::optional<float> raySphereT(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r) {
  const glm::vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.0f) return std::nullopt;  // inside: not a hit
  if (b > 0.0f) return std::nullopt;    // outside and pointing away
  const float disc = b * b - cc;
  if (disc < 0.0f) return std::nullopt;
  return -b - std::sqrt(disc);
}

}  // namespace

std::optional<RayPrimitiveHit> rayBox(glm::vec3 o, glm::vec3 d, glm::vec3 h) {
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  float nearSign = 0.0f;
  for (int k = 0; k < 3; ++k) {
    if (d[k] == 0.0f) {
      if (o[k] < -h[k] || o[k] > h[k]) return std::nullopt;
      continue;
    }
    const float inv = 1.0f / d[k];
    float t1 = (-h[k] - o[k]) * inv;
    float t2 = (h[k] - o[k]) * inv;
    float sign = -1.0f;  // entering through the -h face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = k;
      nearSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return std::nullopt;
  }
  if (nearAxis < 0 || tNear < 0.0f) return std::nullopt;  // parallel inside, or starting inside
  RayPrimitiveHit hit;
  hit.t = tNear;
  hit.normal[nearAxis] = nearSign;
  return hit;
}

std::optional<RayPrimitiveHit> raySphere(glm::vec3 o, glm::vec3 d, float radius) {
  const auto t = raySphereT(o, d, glm::vec3(0.0f), radius);
  if (!t) return std::nullopt;
  return RayPrimitiveHit{*t, glm::normalize(o + d * *t)};
}

std::optional<RayPrimitiveHit> rayCapsule(glm::vec3 o, glm::vec3 d, float r, float hs) {
  // Inside test first, so the pieces below may assume the origin is outside.
  const float yc = std::clamp(o.y, -hs, hs);
  const glm::vec3 axisPoint(0.0f, yc, 0.0f);
  if (glm::dot(o - axisPoint, o - axisPoint) <= r * r) return std::nullopt;

  std::optional<RayPrimitiveHit> best;
  auto consider = [&](float t, glm::vec3 n) {
    if (t >= 0.0f && (!best || t < best->t)) best = RayPrimitiveHit{t, n};
  };
  // The cylinder's side, between the cap centres.
  const float a = d.x * d.x + d.z * d.z;
  if (a > 0.0f) {
    const float b = o.x * d.x + o.z * d.z;
    const float c = o.x * o.x + o.z * o.z - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / a;
      const glm::vec3 p = o + d * t;
      if (p.y >= -hs && p.y <= hs) consider(t, glm::normalize(glm::vec3(p.x, 0.0f, p.z)));
    }
  }
  for (float cy : {-hs, hs}) {
    const glm::vec3 c(0.0f, cy, 0.0f);
    if (auto t = raySphereT(o, d, c, r)) {
      const glm::vec3 p = o + d * *t;
      // Only the outer half of each cap sphere belongs to the capsule.
      if ((cy > 0.0f && p.y >= hs) || (cy < 0.0f && p.y <= -hs)) consider(*t, glm::normalize(p - c));
    }
  }
  return best;
}

}  // namespace eng
