#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/type_registry.h"

namespace eng {

float Animator::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

const AnimationClip* Animator::clip(const std::string& name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

void Animator::play(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
  if (const AnimationClip* c = clip(state_)) apply(*c, 0);
}

void Animator::onStart() {
  if (state_.empty()) play(defaultState.empty() && !clips.empty() ? clips.front().name : defaultState);
}

bool Animator::fires(const AnimatorTransition& t, const AnimationClip* current) {
  if (!t.from.empty() && t.from != state_) return false;
  if (t.to == state_ && t.from.empty() && t.condition != TransitionCondition::Trigger) return false;
  switch (t.condition) {
    case TransitionCondition::Trigger:
      if (triggers_.erase(t.parameter) == 0) return false;
      return true;
    case TransitionCondition::Greater: return getFloat(t.parameter) > t.threshold;
    case TransitionCondition::Less: return getFloat(t.parameter) < t.threshold;
    case TransitionCondition::Finished: return current && !current->loop && stateTime_ >= current->length;
  }
  return false;
}

void Animator::update() {
  const AnimationClip* current = clip(state_);
  for (const auto& t : transitions) {
    if (fires(t, current)) {
      play(t.to);
      current = clip(state_);
      break;  // one transition per frame keeps chains readable
    }
  }
  stateTime_ += Time::deltaTime() * speed;
  if (current) apply(*current, stateTime_);
}

void Animator::apply(const AnimationClip& c, float time) {
  float t = time;
  if (c.length > 0) t = c.loop ? std::fmod(time, c.length) : std::min(time, c.length);
  for (const auto& track : c.tracks) {
    SceneObject* target = track.path.empty() ? &sceneObject() : sceneObject().find(track.path);
    if (!target) continue;
    Transform& tr = target->transform();
    const float v = track.curve.evaluate(t);
    const int axis = static_cast<int>(track.property) % 3;
    switch (static_cast<int>(track.property) / 3) {
      case 0: {
        glm::vec3 p = tr.localPosition();
        p[axis] = v;
        tr.localPosition(p);
        break;
      }
      case 1: {
        glm::vec3 e = tr.localEulerAngles();
        e[axis] = v;
        tr.localEulerAngles(e);
        break;
      }
      default: {
        glm::vec3 s = tr.localScale();
        s[axis] = v;
        tr.localScale(s);
        break;
      }
    }
  }
  if (c.pose) c.pose(sceneObject(), t);
}

FARSHOT_REGISTER(Animator) {
  using P = AnimatedProperty;
  registerEnum<P>({{"PositionX", P::PositionX}, {"PositionY", P::PositionY}, {"PositionZ", P::PositionZ},
                   {"RotationX", P::RotationX}, {"RotationY", P::RotationY}, {"RotationZ", P::RotationZ},
                   {"ScaleX", P::ScaleX},       {"ScaleY", P::ScaleY},       {"ScaleZ", P::ScaleZ}});
  using C = TransitionCondition;
  registerEnum<C>({{"Trigger", C::Trigger}, {"Greater", C::Greater}, {"Less", C::Less}, {"Finished", C::Finished}});
  registerRecord<AnimationTrack>("AnimationTrack")
      .field("path", &AnimationTrack::path)
      .field("property", &AnimationTrack::property)
      .field("curve", &AnimationTrack::curve);
  registerRecord<AnimationClip>("AnimationClip")
      .field("name", &AnimationClip::name)
      .field("length", &AnimationClip::length)
      .field("loop", &AnimationClip::loop)
      .field("tracks", &AnimationClip::tracks);
  registerRecord<AnimatorTransition>("AnimatorTransition")
      .field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("condition", &AnimatorTransition::condition)
      .field("parameter", &AnimatorTransition::parameter)
      .field("threshold", &AnimatorTransition::threshold);
  registerComponent<Animator>("Animator")
      .field("clips", &Animator::clips)
      .field("transitions", &Animator::transitions)
      .field("defaultState", &Animator::defaultState)
      .field("speed", &Animator::speed);
}

}  // namespace eng
