/*
 * Builds one camera's matrices and converts points between world, viewport and screen space. The
 * constructor repairs unusable parameters first, then derives every matrix from the repaired
 * values, and nothing changes them afterwards. Point conversions skip the projection matrix: they
 * scale by the half extents of the view at a given depth, which lets z stay a plain world
 * distance. Screen conversions go through viewport space, and rays are built from the viewport
 * conversion.
 */
#include "engine/render/camera_math.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

constexpr float kMinDepth = 1e-6f;

// Divides each axis by its own length, so a z axis of (0, 0, 2) becomes (0, 0, 1). Left in, the
// scale would distort view-space depths and extents.
glm::mat4 rigid(const glm::mat4& m) {
  glm::mat4 r(1.0f);
  for (int i = 0; i < 3; ++i) {
    glm::vec3 axis(m[i]);
    float len = glm::length(axis);
    // A collapsed axis (scale 0) keeps the identity axis rather than producing NaNs.
    r[i] = len > 0.0f ? glm::vec4(axis / len, 0.0f) : glm::vec4(glm::vec3(i == 0, i == 1, i == 2), 0.0f);
  }
  r[3] = m[3];
  r[3].w = 1.0f;
  return r;
}

}  // namespace

CameraMath::CameraMath(const CameraParams& params, const glm::mat4& cameraWorld) : params_(params) {
  float w = params_.rect.width * static_cast<float>(params_.pixelWidth);
  float h = params_.rect.height * static_cast<float>(params_.pixelHeight);
  // A rect half as wide as a 1920x1080 target gives 960 / 1080, about 0.89.
  aspect_ = (w > 0.0f && h > 0.0f) ? w / h : 1.0f;
  // Guard the clip planes so a badly authored camera still gives finite matrices.
  if (!(params_.nearClip > 0.0f)) params_.nearClip = 0.01f;
  // Runs after the near plane is settled, since it compares against it: near -1 and far 0 end as
  // 0.01 and 1.01. The negated comparison also catches NaN.
  if (!(params_.farClip > params_.nearClip)) params_.farClip = params_.nearClip + 1.0f;
  if (!(params_.fieldOfView > 0.0f && params_.fieldOfView < 180.0f)) params_.fieldOfView = 60.0f;

  world_ = rigid(cameraWorld);
  view_ = glm::inverse(world_);
  if (params_.orthographic) {
    float hh = params_.orthographicSize, hw = hh * aspect_;
    projection_ = glm::orthoLH_NO(-hw, hw, -hh, hh, params_.nearClip, params_.farClip);
  } else {
    projection_ =
        glm::perspectiveLH_NO(glm::radians(params_.fieldOfView), aspect_, params_.nearClip, params_.farClip);
  }
  // glm multiplies column vectors from the right, so the view applies first and the projection
  // second.
  viewProjection_ = projection_ * view_;
}

PixelRect CameraMath::pixelRect() const {
  auto px = [](float v, int size) { return static_cast<int>(std::lround(v * static_cast<float>(size))); };
  PixelRect r;
  r.x = px(params_.rect.x, params_.pixelWidth);
  r.y = px(params_.rect.y, params_.pixelHeight);
  // Rounds the far edge and subtracts, rather than rounding the width, so neighbouring rects meet
  // without gap or overlap. On 101 pixels, two halves become 0..51 and 51..101; rounding each
  // width would give 51 twice.
  r.width = px(params_.rect.x + params_.rect.width, params_.pixelWidth) - r.x;
  r.height = px(params_.rect.y + params_.rect.height, params_.pixelHeight) - r.y;
  return r;
}

glm::vec2 CameraMath::halfExtentAt(float depth) const {
  if (params_.orthographic) return {params_.orthographicSize * aspect_, params_.orthographicSize};
  // At 60 degrees and depth 10 this is 10 * tan(30), about 5.77. A negative depth gives negative
  // extents.
  float halfH = depth * std::tan(glm::radians(params_.fieldOfView) * 0.5f);
  return {halfH * aspect_, halfH};
}

glm::vec3 CameraMath::viewportToWorldPoint(glm::vec3 v) const {
  glm::vec2 half = halfExtentAt(v.z);
  // Maps 0..1 to -1..1 before scaling, so viewport 0.5 lies on the forward axis and 0.75 lies
  // halfway to the right edge.
  glm::vec3 local((v.x * 2.0f - 1.0f) * half.x, (v.y * 2.0f - 1.0f) * half.y, v.z);
  return glm::vec3(world_ * glm::vec4(local, 1.0f));
}

// Inverse of viewportToWorldPoint. Behind a perspective camera the half extents turn negative,
// which mirrors x and y, so callers must check the sign of z before treating the point as visible.
glm::vec3 CameraMath::worldToViewportPoint(glm::vec3 p) const {
  glm::vec3 local(view_ * glm::vec4(p, 1.0f));
  float depth = local.z;
  glm::vec2 half;
  if (params_.orthographic) {
    half = halfExtentAt(depth);
  } else {
    // On the camera plane the projection is undefined; a tiny depth keeps the result finite.
    float d = std::fabs(depth) < kMinDepth ? (depth < 0.0f ? -kMinDepth : kMinDepth) : depth;
    half = halfExtentAt(d);
  }
  return {(local.x / half.x + 1.0f) * 0.5f, (local.y / half.y + 1.0f) * 0.5f, depth};
}

glm::vec3 CameraMath::viewportToScreenPoint(glm::vec3 v) const {
  float w = static_cast<float>(params_.pixelWidth), h = static_cast<float>(params_.pixelHeight);
  return {(params_.rect.x + v.x * params_.rect.width) * w, (params_.rect.y + v.y * params_.rect.height) * h,
          v.z};
}

glm::vec3 CameraMath::screenToViewportPoint(glm::vec3 s) const {
  float w = params_.rect.width * static_cast<float>(params_.pixelWidth);
  float h = params_.rect.height * static_cast<float>(params_.pixelHeight);
  float x0 = params_.rect.x * static_cast<float>(params_.pixelWidth);
  float y0 = params_.rect.y * static_cast<float>(params_.pixelHeight);
  // A rect without area has no inverse; its points map to the centre, 0.5, instead of dividing by
  // zero.
  return {w > 0.0f ? (s.x - x0) / w : 0.5f, h > 0.0f ? (s.y - y0) / h : 0.5f, s.z};
}

glm::vec3 CameraMath::worldToScreenPoint(glm::vec3 p) const {
  return viewportToScreenPoint(worldToViewportPoint(p));
}

glm::vec3 CameraMath::screenToWorldPoint(glm::vec3 s) const {
  return viewportToWorldPoint(screenToViewportPoint(s));
}

Ray CameraMath::viewportPointToRay(glm::vec2 v) const {
  Ray ray;
  ray.origin = viewportToWorldPoint({v.x, v.y, params_.nearClip});
  if (params_.orthographic) {
    ray.direction = forward();
  } else {
    // The constructor keeps far beyond near, so the two points differ and the vector can be
    // normalised. Orthographic rays are parallel and simply take forward.
    ray.direction = glm::normalize(viewportToWorldPoint({v.x, v.y, params_.farClip}) - ray.origin);
  }
  return ray;
}

Ray CameraMath::screenPointToRay(glm::vec2 s) const {
  // The z of 0 is only passed through and then dropped; the ray picks its own depths.
  glm::vec3 v = screenToViewportPoint({s.x, s.y, 0.0f});
  return viewportPointToRay({v.x, v.y});
}

std::array<glm::vec3, 4> CameraMath::viewCorners(float d) const {
  return {viewportToWorldPoint({0, 1, d}), viewportToWorldPoint({1, 1, d}), viewportToWorldPoint({0, 0, d}),
          viewportToWorldPoint({1, 0, d})};
}

}  // namespace eng
