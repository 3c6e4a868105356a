#pragma once
// Camera: a view of the scene drawn onto the screen or into a render texture. Owned by its
// object; the camera looks along the object's +z. Once a frame, after the late updates,
// the frame builder turns every enabled camera into one pass: cameras with a target
// texture first, then the screen, each group by ascending depth, each pass drawing the
// renderers whose object layer is in its cullingMask.
//
// The conversions and matrices are computed on demand from the transform now and the size
// of the target (the render texture's, else Screen's size in pixels), so they answer the
// same in a headless run, where nothing is drawn.
//
// Main camera: Camera::main() is the enabled camera, on an object active in the hierarchy,
// whose isMainCamera flag is set or whose object is named "MainCamera"; when several
// qualify, the lowest depth wins, then the one enabled first. Null when none qualifies.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera_math.h"
#include "engine/render/enabled_list.h"
#include "engine/render/render_frame.h"

namespace eng {

class RenderTexture;

inline constexpr const char* kMainCameraName = "MainCamera";

class Camera final : public Component {
 public:
  static Camera* main();
  // Enabled cameras (active objects) by ascending depth, ties in the order they were enabled.
  static std::vector<Camera*> allCameras();

  // --- Projection
  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void fieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void nearClipPlane(float d) { nearClipPlane_ = d; }
  float farClipPlane() const { return farClipPlane_; }
  void farClipPlane(float d) { farClipPlane_ = d; }
  bool orthographic() const { return orthographic_; }
  void orthographic(bool on) { orthographic_ = on; }
  float orthographicSize() const { return orthographicSize_; }
  void orthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  // Normalised rectangle of the target the camera draws into.
  const ViewportRect& rect() const { return rect_; }
  void rect(const ViewportRect& r) { rect_ = r; }
  // Width over height of the camera's pixel rectangle.
  float aspect() const { return math().aspect(); }

  // --- What and how it draws
  std::uint32_t cullingMask() const { return cullingMask_; }  // bit n: layer n is drawn
  void cullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  float depth() const { return depth_; }
  void depth(float d) { depth_ = d; }
  ClearMode clearFlags() const { return clearFlags_; }
  void clearFlags(ClearMode mode) { clearFlags_ = mode; }
  Color backgroundColor() const { return backgroundColor_; }
  void backgroundColor(Color c) { backgroundColor_ = c; }
  const SkyColors& skyColors() const { return sky_; }
  void skyColors(const SkyColors& sky) { sky_ = sky; }
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void targetTexture(std::shared_ptr<RenderTexture> target) { targetTexture_ = std::move(target); }
  // With a target texture: also copy the finished picture to the screen, so one camera can
  // feed both a lens and the view around it. Screen cameras then draw over it.
  bool blitToScreen() const { return blitToScreen_; }
  void blitToScreen(bool on) { blitToScreen_ = on; }
  bool isMainCamera() const { return isMainCamera_; }
  void isMainCamera(bool on) { isMainCamera_ = on; }

  // --- Size of what it draws into
  // Target size in pixels: the render texture's, else the screen's.
  glm::ivec2 targetSize() const;
  PixelRect pixelRect() const { return math().pixelRect(); }
  int pixelWidth() const { return pixelRect().width; }
  int pixelHeight() const { return pixelRect().height; }

  // --- Matrices and conversions (see camera_math.h for the conventions)
  CameraParams params() const;
  CameraMath math() const;
  glm::mat4 worldToCameraMatrix() const { return math().view(); }
  glm::mat4 projectionMatrix() const { return math().projection(); }

  glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const { return math().viewportToWorldPoint(viewport); }
  glm::vec3 worldToViewportPoint(glm::vec3 world) const { return math().worldToViewportPoint(world); }
  glm::vec3 worldToScreenPoint(glm::vec3 world) const { return math().worldToScreenPoint(world); }
  glm::vec3 screenToWorldPoint(glm::vec3 screen) const { return math().screenToWorldPoint(screen); }
  glm::vec3 screenToViewportPoint(glm::vec3 screen) const { return math().screenToViewportPoint(screen); }
  glm::vec3 viewportToScreenPoint(glm::vec3 viewport) const { return math().viewportToScreenPoint(viewport); }
  Ray screenPointToRay(glm::vec2 screen) const { return math().screenPointToRay(screen); }
  Ray viewportPointToRay(glm::vec2 viewport) const { return math().viewportPointToRay(viewport); }

  // The pass the frame builder hands to the renderer.
  CameraPass pass() const;
  // True when this camera counts as a main camera by flag or by object name.
  bool qualifiesAsMain() const;

  void onEnable() override;
  void onDisable() override;
  static void registerType();

  EnabledSlot& enabledSlot() { return slot_; }
  std::uint64_t enableSerial() const { return slot_.serial; }

 private:
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  ViewportRect rect_;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  float depth_ = 0.0f;
  ClearMode clearFlags_ = ClearMode::Sky;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
  SkyColors sky_;
  std::shared_ptr<RenderTexture> targetTexture_;
  bool isMainCamera_ = false;
  bool blitToScreen_ = false;
  EnabledSlot slot_;
};

}  // namespace eng
