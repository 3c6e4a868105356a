#pragma once
// The transform tweens: position, Euler rotation (degrees) and local scale of their own
// object, from fromVector to toVector. Play() first puts the object at fromVector, so
// a restarted tween never jumps from wherever the last run left it.
#include <glm/glm.hpp>

#include "kit/tweens/olo_tween_base.h"

namespace farshot {

class Olo_PositionTween : public Olo_TweenBase {
 public:
  glm::vec3 fromVector{0, 0, 0};
  glm::vec3 toVector{0, 0, 0};

  // Local when isLocal, else world.
  glm::vec3 value() const;
  void value(const glm::vec3& v);
  void SetStartToCurrentValue() { fromVector = value(); }
  void SetEndToCurrentValue() { toVector = value(); }
  void SetCurrentValueToStart() { value(fromVector); }
  void SetCurrentValueToEnd() { value(toVector); }

  void Play() override;
  void PlayAtTime(float t) override { value(fromVector + (toVector - fromVector) * t); }
};

class Olo_RotateTween : public Olo_TweenBase {
 public:
  glm::vec3 fromVector{0, 0, 0};
  glm::vec3 toVector{0, 0, 0};

  void Play() override;
  void PlayAtTime(float t) override { setAngles(fromVector + (toVector - fromVector) * t); }

 private:
  void setAngles(const glm::vec3& degrees);
};

class Olo_ScaleTween : public Olo_TweenBase {
 public:
  glm::vec3 fromVector{1, 1, 1};
  glm::vec3 toVector{1, 1, 1};

  void Play() override;
  void PlayAtTime(float t) override { transform().localScale(fromVector + (toVector - fromVector) * t); }
};

}  // namespace farshot
