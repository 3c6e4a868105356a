#pragma once
// Camera maths without a device: matrices and point conversions for one camera.
// The camera component fills CameraParams each frame and builds a CameraMath from its
// world matrix; the renderer builds the same one, so the null backend answers the same.
//
// Conventions: left-handed, +x right, +y up, the camera looks along its +z.
// Viewport points are normalised to the camera's own rectangle, (0,0) bottom-left to
// (1,1) top-right; screen points are pixels of the whole target, origin bottom-left.
// The z of a viewport or screen point is the distance along the camera's forward axis
// in world units (negative means behind the camera).
#include <array>
#include <glm/glm.hpp>

namespace eng {

// Normalised rectangle of the target a camera draws into.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct CameraParams {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  ViewportRect rect;
  // Size of the target in pixels (the screen's drawable size or the render texture's).
  int pixelWidth = 1;
  int pixelHeight = 1;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
};

class CameraMath {
 public:
  // cameraWorld: the camera object's local-to-world matrix; scale in it is ignored.
  CameraMath(const CameraParams& params, const glm::mat4& cameraWorld);

  const CameraParams& params() const { return params_; }
  // Width over height of the camera's pixel rectangle; 1 when it has no area.
  float aspect() const { return aspect_; }
  PixelRect pixelRect() const;

  const glm::mat4& world() const { return world_; }  // rigid: unit axes, no scale
  const glm::mat4& view() const { return view_; }
  // Clip space as OpenGL wants it (z in -1..1).
  const glm::mat4& projection() const { return projection_; }
  const glm::mat4& viewProjection() const { return viewProjection_; }
  glm::vec3 position() const { return glm::vec3(world_[3]); }
  glm::vec3 forward() const { return glm::vec3(world_[2]); }
  glm::vec3 up() const { return glm::vec3(world_[1]); }
  glm::vec3 right() const { return glm::vec3(world_[0]); }

  glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 worldToViewportPoint(glm::vec3 world) const;
  glm::vec3 worldToScreenPoint(glm::vec3 world) const;
  glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 screenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 viewportToScreenPoint(glm::vec3 viewport) const;

  // Rays start on the near plane and run away from the camera.
  Ray viewportPointToRay(glm::vec2 viewport) const;
  Ray screenPointToRay(glm::vec2 screen) const;

  // World-space corners of the view rectangle at a distance along forward, in the order
  // upper-left, upper-right, lower-left, lower-right.
  std::array<glm::vec3, 4> viewCorners(float distance) const;

 private:
  // Half extents of the view rectangle at distance d (perspective) or at any distance (orthographic).
  glm::vec2 halfExtentAt(float depth) const;

  CameraParams params_;
  float aspect_ = 1.0f;
  glm::mat4 world_{1.0f};
  glm::mat4 view_{1.0f};
  glm::mat4 projection_{1.0f};
  glm::mat4 viewProjection_{1.0f};
};

}  // namespace eng
