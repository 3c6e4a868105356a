#pragma once
// FlyingCharacters: how a flying animal moves, next to its ShootingCharacters (of kind
// Flying, with no navigation agent, so the walking rules leave it alone). It sits where it
// was spawned for a few seconds, takes off, and flies from point to point of the Flying live
// areas at their height; alerted it takes off at once and circles where it is; sent to run it
// flies fast to a Flying hide area and is escaped there; dead it drops out of the sky, keeping
// its way, and lies where it hits the ground. It tells the animator "Flap" (-1 braking to
// land, 0 gliding, 1 beating, 2 climbing hard); "Velocity" comes from the
// VelociraptorController beside it. Owned by the animal; runs every frame.
#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"

namespace eng {
class Animator;
}

namespace farshot {

class ShootingCharacters;

class FlyingCharacters : public eng::Component {
 public:
  float flySpeed = 7;    // metres per second between flying points
  float fleeSpeed = 12;  // to a hide area
  float turnRate = 120;  // degrees per second of yaw
  float perchTime = 3;   // seconds on the ground before the first take-off (up to twice that)
  float circleRadius = 6;

  bool flying() const { return flying_; }
  bool fallen() const { return fallen_; }

  void onStart() override;
  void update() override;

 private:
  void pickDestination(bool hide);
  void steer(float speed, float dt);
  void fall(float dt);
  void setFlap(float value);

  eng::Ref<ShootingCharacters> characters_;
  eng::Ref<eng::Animator> animator_;
  glm::vec3 destination_{0};
  glm::vec3 velocity_{0};
  glm::vec3 circleCentre_{0};
  float perchLeft_ = 0;
  float circleAngle_ = 0;
  bool flying_ = false;
  bool fallen_ = false;
  bool running_ = false;
};

}  // namespace farshot
