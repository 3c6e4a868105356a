#pragma once
// GunToAimTween: moves the live gun between its rest pose and its aim pose, the pose in
// which the scope's lens sits in front of the eye. One component on the gun's object; the
// rig plays it when it takes aim and puts the gun back at rest on every reset. The rest
// pose is kept relative to the lower-right corner of the view, so it holds on any aspect
// ratio. Runs on game time: a paused game holds the gun where it is.
#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"

namespace eng {
class Camera;
}

namespace farshot {

class GunToAimTween : public eng::Component {
 public:
  static constexpr float kEyeOffset = 0.11f;  // the lens stops this short of the camera

  eng::Ref<eng::Camera> mainCamera;  // the camera the aim pose is measured in (the gun camera)
  eng::Ref<eng::Transform> point;    // the part of the gun that must reach the eye (the lens)
  glm::vec3 m_startPosition{0};      // rest direction; without a camera, the rest position
  float m_startDistance = 0;         // depth of the plane the rest position is measured in
  float m_positionSize = 0;          // rest offset as a share of the view width at that depth
  glm::vec3 m_startAngle{0};         // rest local rotation, Euler degrees
  glm::vec3 targetPosition{0};       // rest to aim, in the parent's space
  glm::vec3 targetAngle{0};          // aim local rotation (always zero)
  float time = 0;                    // game clock when the movement started
  bool isPlaying = false;
  float playTime = 0.8f;  // seconds

  // The rest position in the parent's space, measured in the first enabled camera that
  // draws the gun's layer; m_startPosition when there is none or the gun has no parent.
  glm::vec3 startPosition() const;
  // Starts the movement to the aim pose; the computer's aim holds the gun low and right.
  void Play(float setPlayTime, eng::Camera* setCamera, eng::Transform* setPoint, bool isAi);
  // At rest at once; a movement stops.
  void ResetPoses();
  void update() override;
};

}  // namespace farshot
