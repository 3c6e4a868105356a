#pragma once
// Animator: a small state machine of clips driven by named float parameters and
// triggers, evaluated on game time in update(). A state plays one clip, or blends the
// motions of a 1D blend by a float parameter (idle, walk, trot, run by speed): the two
// motions around the parameter's value are weighted by where it lies between their
// thresholds and share one phase, so their steps stay in time; past the last threshold
// the playback speeds up in proportion, so feet keep pace with the body. A clip that no
// state names is a state of its own, by the clip's name.
//
// Transitions go from one state (or any state) to another when a trigger fires or a float
// crosses a threshold, cross-fading over their duration (0: a cut). A trigger is consumed
// by the first transition it fires and otherwise stays set, as a player of such controllers
// expects. Clip events of the state being entered (the heaviest motion of a blend) are
// raised through onClipEvent as its playback passes them.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/render/model_asset.h"
#include "engine/anim/pose_buffer.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"

namespace eng {

struct BlendMotion {
  std::string clip;
  float threshold = 0;  // parameter value at which this motion plays alone
};

struct AnimatorState {
  std::string name;
  std::string clip;            // the clip a plain state plays
  std::string blendParameter;  // set: a 1D blend of `motions` (thresholds ascending)
  std::vector<BlendMotion> motions;
  float speed = 1;
};

enum class TransitionCondition { Trigger, Greater, Less, Finished };

struct AnimatorTransition {
  std::string from;  // empty: any state
  std::string to;
  TransitionCondition condition = TransitionCondition::Trigger;
  std::string parameter;  // the trigger or float name
  float threshold = 0;
  float duration = 0;  // cross-fade, seconds of animator time
};

class Animator : public Component {
 public:
  using OnClipEvent = Event<void(const std::string&)>;

  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;
  float speed = 1;
  // A model whose animations are clips too: each fills the clip of its name (which keeps its
  // loop flag and events), or becomes a looping clip of its own. Node paths from the model's
  // root, as the Model component on this object builds them.
  ModelAsset model;
  OnClipEvent onClipEvent;

  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  float getFloat(const std::string& name) const;
  void setTrigger(const std::string& name) { triggers_[name] = true; }
  void resetTrigger(const std::string& name) { triggers_.erase(name); }
  bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  const std::string& currentState() const { return current_.state; }
  // Seconds of animator time since the current state was entered.
  float stateTime() const { return current_.seconds; }
  // Playback of the current state in cycles of its clip (1 = one length).
  float normalizedTime() const { return current_.phase; }
  bool isInTransition() const { return !previous_.state.empty(); }
  // The clip that weighs most in the current state (the gait a blend shows); empty for none.
  std::string currentMotion() const;
  // Jumps to a state now (time 0), without a transition.
  void play(const std::string& state);

  // A whole frame's evaluation by hand: what update() does after the clocks (benchmarks,
  // tools that pose a model without a running world).
  void evaluate(float deltaSeconds);

  // Adds the model's animations to the clips (once; onCreate does it).
  void takeModelClips();

  void onCreate() override { takeModelClips(); }
  void onStart() override;
  void update() override;

 private:
  struct Playback {
    std::string state;
    float phase = 0;    // cycles
    float seconds = 0;  // since entered
  };
  struct Weighted {
    const AnimationClip* clip;
    float weight;
  };
  const AnimationClip* clip(const std::string& name) const;
  const AnimatorState* state(const std::string& name) const;
  // The clips a state plays now and their weights (summing to 1), and the playback rate.
  std::vector<Weighted> motions(const std::string& state, float* rate) const;
  bool fires(const AnimatorTransition& t);
  void start(const std::string& state, float fade);
  void advance(Playback& p, float dt);
  void pose(const Playback& p, float weight);
  void raiseEvents(float fromPhase, float toPhase);
  Transform* target(const std::string& path);

  std::map<std::string, float> floats_;
  std::map<std::string, bool> triggers_;
  Playback current_;
  Playback previous_;  // the state faded out of; empty state when no fade runs
  float fadeTime_ = 0;
  float fadeDuration_ = 0;
  PoseBuffer pose_;
  bool modelClipsTaken_ = false;
  std::map<std::string, Ref<Transform>> targets_;  // resolved paths, looked up again once gone
};

}  // namespace eng
