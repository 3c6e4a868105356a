/*
 * Plays clips by state and blends them into one pose. Each frame evaluate takes at most one
 * transition, advances the current playback and, during a fade, the previous one, then collects
 * their weighted values in pose_, applies them and raises the events that were passed. Progress is
 * kept as a phase counted in clip lengths rather than seconds, so clips of different length in a
 * blend stay in step. motions is the shared lookup that turns a state's name into weighted clips,
 * and it runs anew at each step, so a changed parameter takes effect at once.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "engine/core/frame_profile.h"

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

const AnimatorState* Animator::state(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Resolves a name to clips whose weights add up to 1, plus a speed factor in *rate. A name that
// matches no state is tried as a clip name, so an animator without states can still play; an
// unknown name gives an empty list.
std::vector<Animator::Weighted> Animator::motions(const std::string& name, float* rate) const {
  std::vector<Weighted> out;
  *rate = 1;
  const AnimatorState* s = state(name);
  if (!s) {
    if (const AnimationClip* c = clip(name)) out.push_back({c, 1});
    return out;
  }
  *rate = s->speed;
  if (s->blendParameter.empty() || s->motions.empty()) {
    if (const AnimationClip* c = clip(s->clip.empty() ? s->name : s->clip)) out.push_back({c, 1});
    return out;
  }
  // Finds the first threshold not below v, which needs motions sorted by ascending threshold. With
  // thresholds 0, 2 and 6 and v = 3, hi is 2 and u is 0.25, so the clips weigh 0.75 and 0.25.
  const float v = getFloat(s->blendParameter);
  const auto& m = s->motions;
  std::size_t hi = 0;
  while (hi < m.size() && m[hi].threshold < v) ++hi;
  if (hi == m.size()) {
    // Faster than the fastest motion: play it quicker rather than let the feet slide.
    const float top = m.back().threshold;
    // With a top threshold of 6 and v = 9, the last clip plays at 1.5 times the state's speed.
    if (top > 0 && v > top) *rate *= v / top;
    if (const AnimationClip* c = clip(m.back().clip)) out.push_back({c, 1});
  } else if (hi == 0 || m[hi].threshold <= m[hi - 1].threshold) {
    if (const AnimationClip* c = clip(m[hi].clip)) out.push_back({c, 1});
  } else {
    const float u = (v - m[hi - 1].threshold) / (m[hi].threshold - m[hi - 1].threshold);
    const AnimationClip* a = clip(m[hi - 1].clip);
    const AnimationClip* b = clip(m[hi].clip);
    if (a && u < 1) out.push_back({a, 1 - u});
    if (b && u > 0) out.push_back({b, u});
  }
  // If one clip of a pair was not found, the other is raised to full weight here. An empty list
  // skips the division, so the sum is not zero when it is used.
  float sum = 0;
  for (const Weighted& w : out) sum += w.weight;
  for (Weighted& w : out) w.weight /= sum;
  return out;
}

std::string Animator::currentMotion() const {
  float rate = 1;
  const auto m = motions(current_.state, &rate);
  const Weighted* heavy = nullptr;
  for (const Weighted& w : m)
    if (!heavy || w.weight > heavy->weight) heavy = &w;
  return heavy ? heavy->clip->name : std::string();
}

// Switches at once: a running fade is dropped and the first pose is applied in this call instead
// of on the next update. Unlike start, it raises no events.
void Animator::play(const std::string& name) {
  current_ = {name, 0, 0};
  previous_ = {};
  pose_.clear();
  pose(current_, 1);
  pose_.apply();
}

void Animator::onStart() {
  takeModelClips();
  // A state chosen with play() before the first frame is kept. Otherwise the order is
  // defaultState, the first state, then the first clip.
  if (current_.state.empty()) {
    std::string first = defaultState;
    if (first.empty()) first = !states.empty() ? states.front().name : !clips.empty() ? clips.front().name : "";
    play(first);
  }
}

// Tests one transition. This can change state, since a trigger is used up when it fires; the
// checks on from and to come first, so a trigger is not spent on a transition that cannot be taken
// now.
bool Animator::fires(const AnimatorTransition& t) {
  const std::string& now = current_.state;
  if (!t.from.empty() && t.from != now) return false;
  // A transition from any state into the one already playing would restart it each frame while its
  // condition held. A trigger fires once, so it may restart the state.
  if (t.to == now && t.from.empty() && t.condition != TransitionCondition::Trigger) return false;
  switch (t.condition) {
    case TransitionCondition::Trigger:
      return triggers_.erase(t.parameter) > 0;
    case TransitionCondition::Greater: return getFloat(t.parameter) > t.threshold;
    case TransitionCondition::Less: return getFloat(t.parameter) < t.threshold;
    case TransitionCondition::Finished: {
      float rate = 1;
      const auto m = motions(now, &rate);
      // advance stops the phase at exactly 1 when a clip does not loop, so this comparison does
      // become true.
      return !m.empty() && !m.front().clip->loop && current_.phase >= 1;
    }
  }
  return false;
}

void Animator::start(const std::string& name, float fade) {
  if (fade > 0) {
    // Only one outgoing state is kept. A transition during a fade drops the older state and fades
    // from the current one.
    previous_ = current_;
    fadeTime_ = 0;
    fadeDuration_ = fade;
  } else {
    previous_ = {};
  }
  current_ = {name, 0, 0};
  // A fresh state raises the events at its very start (a footfall at time 0) too.
  raiseEvents(-1e-6f, 0);
}

// Moves the phase by dt over the weighted mean length: clips of 1 s and 0.6 s at equal weight make
// a cycle of 0.8 s, so 0.08 s adds 0.1. A looping phase is not wrapped and grows past 1, which
// raiseEvents needs to count cycles.
void Animator::advance(Playback& p, float dt) {
  float rate = 1;
  const auto m = motions(p.state, &rate);
  p.seconds += dt;
  float length = 0;
  bool loop = true;
  for (const Weighted& w : m) {
    length += w.clip->length * w.weight;
    loop = loop && w.clip->loop;
  }
  if (length <= 0) return;
  p.phase += dt * rate / length;
  if (!loop) p.phase = std::min(p.phase, 1.0f);
}

Transform* Animator::target(const std::string& path) {
  if (path.empty()) return &transform();
  // The transform found is remembered by path. The search is repeated while the reference is
  // empty, so an object that was destroyed or is added later is looked up again.
  Ref<Transform>& ref = targets_[path];
  if (!ref) {
    SceneObject* o = sceneObject().find(path);
    ref = o ? Ref<Transform>(&o->transform()) : Ref<Transform>();
  }
  return ref.get();
}

void Animator::pose(const Playback& p, float weight) {
  float rate = 1;
  for (const Weighted& w : motions(p.state, &rate)) {
    const AnimationClip& c = *w.clip;
    // Each clip turns the shared phase into its own time: phase 2.25 in a looping 2 s clip is 4.5
    // s, wrapped to 0.5 s. A clip that does not loop holds its end at phase 1, where a loop would
    // be back at 0.
    const float t = c.loop ? c.clipTime(p.phase * c.length) : std::min(p.phase, 1.0f) * c.length;
    const float k = weight * w.weight;
    // The property is passed as its number, so the order of AnimatedProperty must match what
    // addAxis expects; the same holds for ChannelTarget below.
    for (const auto& track : c.tracks)
      pose_.addAxis(target(track.path), static_cast<int>(track.property), track.curve.evaluate(t), k);
    for (const auto& ch : c.channels)
      pose_.add(target(ch.path), PoseBuffer::kTranslation + static_cast<int>(ch.target), ch.sample(t), k);
    if (c.pose && k >= 0.5f) c.pose(sceneObject(), t);  // code poses do not blend: the heavier one wins
  }
}

// Raises the events of the heaviest clip only, so two blended walks do not both report a footstep.
// For a looping event at f = 0.25, moving from 0.9 to 1.3 compares floor(1.05) = 1 with
// floor(0.65) = 0, so it is due.
void Animator::raiseEvents(float fromPhase, float toPhase) {
  float rate = 1;
  const auto m = motions(current_.state, &rate);
  if (m.empty()) return;
  const Weighted* heavy = &m.front();
  for (const Weighted& w : m)
    if (w.weight > heavy->weight) heavy = &w;
  const AnimationClip& c = *heavy->clip;
  if (c.events.empty() || c.length <= 0) return;
  // The names are copied before any handler runs, because a handler may change the clips that c
  // refers to.
  std::vector<std::string> due;
  for (const ClipEvent& e : c.events) {
    const float f = e.time / c.length;
    // Passed once per cycle crossed: an event at f is due when some k + f lies in (from, to].
    const bool passed = c.loop ? std::floor(toPhase - f) > std::floor(fromPhase - f) : fromPhase < f && f <= toPhase;
    if (passed) due.push_back(e.name);
  }
  // A handler may destroy this animator; the reference then turns empty and the loop ends before
  // touching a member again.
  Ref<Animator> self(this);
  for (const std::string& name : due) {
    onClipEvent.raise(name);
    if (!self) return;
  }
}

void Animator::evaluate(float dt) {
  FrameProfile::Scope profile(FrameSection::Animation);
  for (const auto& t : transitions) {
    if (fires(t)) {
      start(t.to, t.duration);
      break;  // one transition per frame keeps chains readable
    }
  }
  // Read after a possible start, which sets the phase to 0. The interval excludes its lower end,
  // so an event at time 0 that start has raised is not raised twice.
  const float from = current_.phase;
  advance(current_, dt);
  float weight = 1;
  if (!previous_.state.empty()) {
    advance(previous_, dt);
    fadeTime_ += dt;
    // A fade of 0.2 s that is 0.05 s old gives the current state 0.25 and the previous one 0.75.
    weight = fadeDuration_ > 0 ? std::min(fadeTime_ / fadeDuration_, 1.0f) : 1.0f;
    if (weight >= 1) previous_ = {};
  }
  pose_.clear();
  if (!previous_.state.empty()) pose(previous_, 1 - weight);
  pose(current_, weight);
  pose_.apply();
  pose_.clear();
  // Events come after apply, so handlers run once this frame's pose has been applied.
  raiseEvents(from, current_.phase);
}

// speed scales fades as well as clips: at 0 both stand still, while transitions are still tested.
void Animator::update() { evaluate(Time::deltaTime() * speed); }

FARSHOT_REGISTER(Animator) {
  using P = AnimatedProperty;
  registerEnum<P>({{"PositionX", P::PositionX}, {"PositionY", P::PositionY}, {"PositionZ", P::PositionZ},
                   {"RotationX", P::RotationX}, {"RotationY", P::RotationY}, {"RotationZ", P::RotationZ},
                   {"ScaleX", P::ScaleX},       {"ScaleY", P::ScaleY},       {"ScaleZ", P::ScaleZ}});
  using C = TransitionCondition;
  registerEnum<C>({{"Trigger", C::Trigger}, {"Greater", C::Greater}, {"Less", C::Less}, {"Finished", C::Finished}});
  using T = ChannelTarget;
  registerEnum<T>({{"Translation", T::Translation}, {"Rotation", T::Rotation}, {"Scale", T::Scale}});
  using I = ChannelInterpolation;
  registerEnum<I>({{"Linear", I::Linear}, {"Step", I::Step}});
  registerRecord<AnimationTrack>("AnimationTrack")
      .field("path", &AnimationTrack::path)
      .field("property", &AnimationTrack::property)
      .field("curve", &AnimationTrack::curve);
  registerRecord<JointChannel>("JointChannel")
      .field("path", &JointChannel::path)
      .field("target", &JointChannel::target)
      .field("interpolation", &JointChannel::interpolation)
      .field("times", &JointChannel::times)
      .field("values", &JointChannel::values);
  registerRecord<ClipEvent>("ClipEvent").field("name", &ClipEvent::name).field("time", &ClipEvent::time);
  registerRecord<AnimationClip>("AnimationClip")
      .field("name", &AnimationClip::name)
      .field("length", &AnimationClip::length)
      .field("loop", &AnimationClip::loop)
      .field("tracks", &AnimationClip::tracks)
      .field("channels", &AnimationClip::channels)
      .field("events", &AnimationClip::events);
  registerRecord<BlendMotion>("BlendMotion")
      .field("clip", &BlendMotion::clip)
      .field("threshold", &BlendMotion::threshold);
  registerRecord<AnimatorState>("AnimatorState")
      .field("name", &AnimatorState::name)
      .field("clip", &AnimatorState::clip)
      .field("blendParameter", &AnimatorState::blendParameter)
      .field("motions", &AnimatorState::motions)
      .field("speed", &AnimatorState::speed);
  registerRecord<AnimatorTransition>("AnimatorTransition")
      .field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("condition", &AnimatorTransition::condition)
      .field("parameter", &AnimatorTransition::parameter)
      .field("threshold", &AnimatorTransition::threshold)
      .field("duration", &AnimatorTransition::duration);
  registerComponent<Animator>("Animator")
      .field("clips", &Animator::clips)
      .field("states", &Animator::states)
      .field("transitions", &Animator::transitions)
      .field("defaultState", &Animator::defaultState)
      .field("speed", &Animator::speed)
      .field("model", &Animator::model);
}

}  // namespace eng
