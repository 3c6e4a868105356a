#pragma once
// CameraKick: the jolt of the rifle's recoil seen through the eye, on the main camera. A shot
// lifts the rig's view by its recoil pitch for good; the kick plays the lift as the shoulder
// feels it: the view snaps up past the new angle within a few hundredths of a second and
// settles back onto it, the camera pushed back a little, all on top of whatever the rig or a
// chase camera set. Played by ShotEffects on the player's and the computer's shots.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"

namespace farshot {

class CameraKick : public eng::Component {
 public:
  float riseTime = 0.035f;   // seconds of game time to the peak
  float settleTime = 0.22f;  // seconds from the peak back to rest
  float overshoot = 2.5f;    // the peak lift as a multiple of the recoil pitch
  float pushBack = 0.025f;   // units the camera moves back at the peak

  // Starts a kick for a recoil of `pitchDegrees` (upwards).
  void Kick(float pitchDegrees);
  bool isKicking() const { return kicking_; }
  // The share of the peak applied now, 0..1.
  float amount() const { return amount_; }

  void lateUpdate() override;
  void onDisable() override;

 private:
  void restore();

  bool kicking_ = false;
  float start_ = 0;
  float pitch_ = 0;
  float amount_ = 0;
  // What the camera held before this frame's kick was laid on, and what the kick wrote: a
  // value that differs from the written one was set by someone else and becomes the base.
  glm::quat baseRotation_{1, 0, 0, 0};
  glm::vec3 basePosition_{0};
  glm::quat writtenRotation_{1, 0, 0, 0};
  glm::vec3 writtenPosition_{0};
  bool written_ = false;
};

// The kick's profile over time: 0 at the shot, 1 at `rise`, back to 0 at `rise + settle`.
float kickProfile(float t, float rise, float settle);

}  // namespace farshot
