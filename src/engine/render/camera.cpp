/*
 * Keeps a camera's settings and, on request, turns them into projection parameters, matrices or a
 * complete render pass. Enabling and disabling enters and removes the camera in the shared enabled
 * list, which both the main-camera lookup and the sorted listing read. Nothing derived is stored:
 * params() measures the current target, math() adds the transform, and pass() bundles both with
 * the drawing settings, so a setter needs no follow-up call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/device/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"

namespace eng {

std::vector<Camera*> Camera::allCameras() {
  // Sorted as a copy because each camera's slot records its index in the shared list; reordering
  // that list would break removal.
  std::vector<Camera*> out = EnabledList<Camera>::all();
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // std::sort is not stable, so the enable serial, unique for each add, settles equal depths.
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
    return a->enableSerial() < b->enableSerial();
  });
  return out;
}

// One scan without sorting: with depths 0, 0 and 1 and serials 7, 4 and 2, the camera with serial
// 4 wins.
Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : EnabledList<Camera>::all()) {
    if (!c->qualifiesAsMain()) continue;
    if (!best || c->depth_ < best->depth_ ||
        (c->depth_ == best->depth_ && c->enableSerial() < best->enableSerial()))
      best = c;
  }
  return best;
}

bool Camera::qualifiesAsMain() const { return isMainCamera_ || sceneObject().name() == kMainCameraName; }

glm::ivec2 Camera::targetSize() const {
  if (targetTexture_) return {targetTexture_->width(), targetTexture_->height()};
  return {Screen::width(), Screen::height()};
}

CameraParams Camera::params() const {
  CameraParams p;
  p.fieldOfView = fieldOfView_;
  p.nearClip = nearClipPlane_;
  p.farClip = farClipPlane_;
  p.rect = rect_;
  glm::ivec2 size = targetSize();
  // A target reporting zero size, such as 0x0, counts as 1x1, so the sizes passed on are always
  // positive.
  p.pixelWidth = std::max(size.x, 1);
  p.pixelHeight = std::max(size.y, 1);
  p.orthographic = orthographic_;
  p.orthographicSize = orthographicSize_;
  return p;
}

CameraMath Camera::math() const { return CameraMath(params(), transform().localToWorldMatrix()); }

CameraPass Camera::pass() const {
  CameraPass p;
  p.name = sceneObject().path();
  p.params = params();
  p.cameraWorld = transform().localToWorldMatrix();
  p.clear = clearFlags_;
  p.clearColor = backgroundColor_;
  p.sky = sky_;
  p.target = targetTexture_;
  p.blitToScreen = blitToScreen_;
  p.cullingMask = cullingMask_;
  p.depth = depth_;
  return p;
}

// The list holds raw pointers, so every add needs its matching remove before the camera goes away.
void Camera::onEnable() { EnabledList<Camera>::add(*this); }
void Camera::onDisable() { EnabledList<Camera>::remove(*this); }

// The strings are independent of the member names, as "skyColors" for sky_ shows. The list slot is
// left out because it is run-time state.
void Camera::registerType() {
  registerComponent<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView_)
      .field("nearClipPlane", &Camera::nearClipPlane_)
      .field("farClipPlane", &Camera::farClipPlane_)
      .field("orthographic", &Camera::orthographic_)
      .field("orthographicSize", &Camera::orthographicSize_)
      .field("rect", &Camera::rect_)
      .field("cullingMask", &Camera::cullingMask_)
      .field("depth", &Camera::depth_)
      .field("clearFlags", &Camera::clearFlags_)
      .field("backgroundColor", &Camera::backgroundColor_)
      .field("skyColors", &Camera::sky_)
      .field("targetTexture", &Camera::targetTexture_)
      .field("blitToScreen", &Camera::blitToScreen_)
      .field("isMainCamera", &Camera::isMainCamera_);
}

FARSHOT_REGISTER(Camera) {
  registerEnum<ClearMode>({{"Color", ClearMode::Color},
                           {"Sky", ClearMode::Sky},
                           {"DepthOnly", ClearMode::DepthOnly},
                           {"Nothing", ClearMode::Nothing}});
  registerRecord<ViewportRect>("ViewportRect")
      .field("x", &ViewportRect::x)
      .field("y", &ViewportRect::y)
      .field("width", &ViewportRect::width)
      .field("height", &ViewportRect::height);
  registerRecord<SkyColors>("SkyColors")
      .field("top", &SkyColors::top)
      .field("horizon", &SkyColors::horizon)
      .field("ground", &SkyColors::ground);
  Camera::registerType();
}

}  // namespace eng
