#pragma once
// Animator: a small state machine of clips driven by named float parameters and
// triggers, evaluated on game time in update(). A clip poses the object's descendants
// through curves on their local position, Euler rotation or scale (scene data), and/or
// a function set in code. Transitions go from one state (or any state) to another when
// a trigger fires or a float crosses a threshold; a trigger is consumed by the first
// transition it fires and otherwise stays set, as a player of such controllers expects.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/scene_object.h"

namespace eng {

enum class AnimatedProperty {
  PositionX, PositionY, PositionZ,
  RotationX, RotationY, RotationZ,  // local Euler degrees
  ScaleX, ScaleY, ScaleZ,
};

struct AnimationTrack {
  std::string path;  // descendant path relative to the animator's object; empty: the object itself
  AnimatedProperty property = AnimatedProperty::PositionY;
  AnimationCurve curve;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  std::vector<AnimationTrack> tracks;
  // Code-made clips: called each frame with the object and the clip time.
  std::function<void(SceneObject&, float time)> pose;
};

enum class TransitionCondition { Trigger, Greater, Less, Finished };

struct AnimatorTransition {
  std::string from;  // empty: any state
  std::string to;
  TransitionCondition condition = TransitionCondition::Trigger;
  std::string parameter;  // the trigger or float name
  float threshold = 0;
};

class Animator : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;
  float speed = 1;

  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  float getFloat(const std::string& name) const;
  void setTrigger(const std::string& name) { triggers_[name] = true; }
  void resetTrigger(const std::string& name) { triggers_.erase(name); }
  bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  const std::string& currentState() const { return state_; }
  float stateTime() const { return stateTime_; }
  // Jumps to a state now (time 0), without a transition.
  void play(const std::string& state);

  void onStart() override;
  void update() override;

 private:
  const AnimationClip* clip(const std::string& name) const;
  bool fires(const AnimatorTransition& t, const AnimationClip* current);
  void apply(const AnimationClip& c, float time);

  std::map<std::string, float> floats_;
  std::map<std::string, bool> triggers_;
  std::string state_;
  float stateTime_ = 0;
};

}  // namespace eng
