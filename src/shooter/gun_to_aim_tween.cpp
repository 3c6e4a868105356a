/*
 * Slides and turns a gun in its parent's space from a rest pose, tied to the corner of the view,
 * to a pose that brings a chosen point in front of a camera. Play works out the whole offset once;
 * update then adds a growing share of it to a rest position measured afresh each frame. ResetPoses
 * should come before Play, since the offset is taken from where the gun stands at that moment.
 */
#include "shooter/gun_to_aim_tween.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/camera.h"
#include "engine/scene/type_registry.h"
#include "kit/olo_tools.h"

namespace farshot {

namespace {

eng::Camera* cameraDrawing(int layer) {
  for (eng::Camera* camera : eng::Camera::allCameras())
    if (camera->cullingMask() & eng::layerBit(layer)) return camera;
  return nullptr;
}

}  // namespace

glm::vec3 GunToAimTween::startPosition() const {
  const eng::Camera* camera = cameraDrawing(sceneObject().layer());
  const eng::Transform* parent = transform().parent();
  if (!camera || !parent) return m_startPosition;
  const auto corners =
      Olo_Tools::GetCorners(camera->transform(), camera->fieldOfView(), camera->aspect(), m_startDistance);
  const glm::vec3 lowerLeft = parent->inverseTransformPoint(corners[2]);
  const glm::vec3 lowerRight = parent->inverseTransformPoint(corners[3]);
  // Only the direction of m_startPosition counts here, its length being replaced by a share of the
  // view's width: width 2 and m_positionSize 0.25 put the gun 0.5 from the corner. A zero vector
  // can't be normalised, so it leaves the gun on the corner itself.
  const glm::vec3 direction =
      glm::length(m_startPosition) > 0 ? glm::normalize(m_startPosition) : glm::vec3(0);
  return lowerRight + direction * glm::length(lowerRight - lowerLeft) * m_positionSize;
}

void GunToAimTween::Play(float setPlayTime, eng::Camera* setCamera, eng::Transform* setPoint, bool isAi) {
  isPlaying = true;
  time = static_cast<float>(eng::Time::time());
  playTime = setPlayTime;
  mainCamera = setCamera;
  point = setPoint;
  targetAngle = glm::vec3(0);
  // The point's position depends on the gun's rotation, so the gun takes its aim rotation while
  // the offset is measured and gets the rest angle back at the end.
  transform().localEulerAngles(glm::vec3(0));
  const eng::Transform* parent = transform().parent();
  if (setCamera && setPoint) {
    const float d = glm::length(setPoint->position() - setCamera->transform().position());
    const glm::vec3 spot = isAi ? glm::vec3(0.8f, 0.25f, d) : glm::vec3(0.5f, 0.5f, d);
    const glm::vec3 eye =
        setCamera->viewportToWorldPoint(spot) + setCamera->transform().forward() * -kEyeOffset;
    // Subtracting two converted points cancels the parent's position and leaves an offset that can
    // be added to a local position.
    targetPosition =
        parent ? parent->inverseTransformPoint(eye) - parent->inverseTransformPoint(setPoint->position())
               : eye - setPoint->position();
  } else {
    targetPosition = glm::vec3(0);
  }
  transform().localEulerAngles(m_startAngle);
}

void GunToAimTween::ResetPoses() {
  transform().localPosition(startPosition());
  transform().localEulerAngles(m_startAngle);
  isPlaying = false;
}

void GunToAimTween::update() {
  if (!isPlaying) return;
  const float elapsed = static_cast<float>(eng::Time::time()) - time;
  // A playTime of 0 would divide by zero; it counts as finished, so the first update lands on the
  // aim pose.
  const float t = playTime > 0 ? std::min(elapsed / playTime, 1.0f) : 1.0f;
  if (t >= 1) {
    transform().localEulerAngles(targetAngle);
    transform().localPosition(startPosition() + targetPosition);
    isPlaying = false;
    return;
  }
  transform().localEulerAngles(m_startAngle + (targetAngle - m_startAngle) * t);
  transform().localPosition(startPosition() + targetPosition * t);
}

FARSHOT_REGISTER(GunToAimTween) {
  eng::registerComponent<GunToAimTween>("GunToAimTween")
      .field("mainCamera", &GunToAimTween::mainCamera)
      .field("point", &GunToAimTween::point)
      .field("m_startPosition", &GunToAimTween::m_startPosition)
      .field("m_startDistance", &GunToAimTween::m_startDistance)
      .field("m_positionSize", &GunToAimTween::m_positionSize)
      .field("m_startAngle", &GunToAimTween::m_startAngle)
      .field("targetPosition", &GunToAimTween::targetPosition)
      .field("targetAngle", &GunToAimTween::targetAngle)
      .field("time", &GunToAimTween::time)
      .field("isPlaying", &GunToAimTween::isPlaying)
      .field("playTime", &GunToAimTween::playTime);
}

}  // namespace farshot
