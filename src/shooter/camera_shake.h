#pragma once
// CameraShake: the small jolt played on a camera when a slow-motion shot lands. One
// component on the camera's object; the rig's hit display starts it. A shake is a run of
// straight legs to random points around where it began, travelled at 50 units per second
// of game time, the last leg returning home.
#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"

namespace farshot {

class CameraShake : public eng::Component {
 public:
  static constexpr float kLegSpeed = 50.0f;  // world units per second of game time

  glm::vec3 startPosition{0};  // world position the shake began at and ends at
  float min = 0.1f;            // smallest leg amplitude, units
  float max = 0.2f;            // largest leg amplitude, units
  int shakeCount = 8;          // legs per shake
  bool isShake = false;
  float time = 0;  // game clock when the current leg started
  glm::vec3 fromPosition{0};
  glm::vec3 toPosition{0};
  // Legs begun so far. It stands at 1 once a shake is over, so every later shake has one
  // random leg fewer than the first.
  int curShakeCount = 0;

  // Starts (or restarts from where the camera is now) a shake.
  void ToShake();
  void update() override;

 private:
  void setUpLeg();
};

}  // namespace farshot
