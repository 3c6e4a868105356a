/*
 * Writes interpolated positions, angles and scales to the object's transform, while the base class
 * keeps the clock and decides when a pass ends. Play writes fromVector at once and then starts the
 * base's timing; from then on the base's update feeds curve outputs to PlayAtTime.
 */
#include "kit/tweens/olo_transform_tweens.h"

#include "engine/scene/type_registry.h"

namespace farshot {

glm::vec3 Olo_PositionTween::value() const {
  return isLocal ? transform().localPosition() : transform().position();
}

void Olo_PositionTween::value(const glm::vec3& v) {
  isLocal ? transform().localPosition(v) : transform().position(v);
}

void Olo_PositionTween::Play() {
  // The base's Play writes no value itself, so without this the old pose would stay until the next
  // update.
  value(fromVector);
  Olo_TweenBase::Play();
}

// Angles are blended per component, not by the shortest arc: 350 to 10 passes through 180 at t =
// 0.5, and 0 to 720 makes two full turns.
void Olo_RotateTween::setAngles(const glm::vec3& degrees) {
  isLocal ? transform().localEulerAngles(degrees) : transform().eulerAngles(degrees);
}

void Olo_RotateTween::Play() {
  setAngles(fromVector);
  Olo_TweenBase::Play();
}

// Scale has only a local form here, so isLocal is not consulted.
void Olo_ScaleTween::Play() {
  transform().localScale(fromVector);
  Olo_TweenBase::Play();
}

FARSHOT_REGISTER(Olo_TransformTweens) {
  using P = Olo_TweenBase::PlayType;
  eng::registerEnum<P>({{"Deful", P::Deful}, {"One", P::One}, {"Loop", P::Loop}, {"PingPong", P::PingPong}});
  auto position = eng::registerComponent<Olo_PositionTween>("Olo_PositionTween");
  registerTweenBaseFields(position)
      .field("fromVector", &Olo_PositionTween::fromVector)
      .field("toVector", &Olo_PositionTween::toVector);
  auto rotate = eng::registerComponent<Olo_RotateTween>("Olo_RotateTween");
  registerTweenBaseFields(rotate)
      .field("fromVector", &Olo_RotateTween::fromVector)
      .field("toVector", &Olo_RotateTween::toVector);
  auto scale = eng::registerComponent<Olo_ScaleTween>("Olo_ScaleTween");
  registerTweenBaseFields(scale)
      .field("fromVector", &Olo_ScaleTween::fromVector)
      .field("toVector", &Olo_ScaleTween::toVector);
}

}  // namespace farshot
