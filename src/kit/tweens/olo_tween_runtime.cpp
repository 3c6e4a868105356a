/*
 * Maps the clock to a 0..1 timeline value and applies it to the tracks. A start method notes the
 * clock and sets timeValue_, then each update computes the new value, ends the pass if it is over,
 * settles tracks whose windows were stepped across and applies the rest. Init has to come before
 * playback, since it binds the tracks and may draw the startValue that Play reads.
 */
#include "kit/tweens/olo_tween_runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/type_registry.h"
#include "kit/tweens/olo_tween_timing.h"

namespace farshot {

float Olo_TweenRuntime::currentTimeValue() {
  if (!_isPlaying) return 0;
  const tween_timing::PassPhase pass = tween_timing::passPhase(lgnoreTimeScale, playTimeNote, animationTime, isPing);
  // StopPlay may change the clock note and direction, so the result below uses the phase captured
  // before it.
  if (pass.ended) StopPlay();
  const double p = pass.phase;
  // Mirroring happens after the phase is computed: phase 0.25 shows as 0.75 while rewinding.
  const double r = _isRewind ? 1 - p : p;
  return static_cast<float>(std::clamp(r, 0.0, 1.0));
}

// A stored value of 0 counts as not yet scrubbing, so a first call with 0 does nothing. Returning
// to 0 and leaving it again repeats Init and Play, which also redraws a random startValue.
void Olo_TweenRuntime::previewValue(float x) {
  if (x == _previewValue) return;
  if (_previewValue == 0) {
    Init();
    Play();
  }
  _previewValue = x;
  PlayAtTime(x);
}

void Olo_TweenRuntime::start(bool rewind) {
  // The negated test also catches NaN, which a plain "less than zero" would let through.
  if (!(animationTime >= 0))
    eng::log::error("Olo_TweenRuntime on '", sceneObject().path(), "': animationTime ", animationTime,
                    " is not a length; the pass ends at once");
  _isPlaying = true;
  _isRewind = rewind;
  enabled(true);
  // Must precede the offset, as it overwrites playTimeNote. With animationTime 2 and startValue
  // 0.25 the note moves back 0.5 s, as if a quarter of the pass had already run.
  NoteTime();
  // A zero-length pass has no offset to take.
  if (animationTime > 0) playTimeNote -= animationTime * startValue;
  timeValue_ = rewind ? 1 - startValue : startValue;
}

void Olo_TweenRuntime::Play() { start(false); }

void Olo_TweenRuntime::Rewind() { start(true); }

// Unlike start, this ignores startValue and keeps the current _isRewind.
void Olo_TweenRuntime::PlayAnimation() {
  _isPlaying = true;
  enabled(true);
  NoteTime();
  timeValue_ = _isRewind ? 1 : 0;
}

void Olo_TweenRuntime::PlayAtTime(float v) {
  for (Olo_Tween& track : tweens) {
    const float lo = track._minAnimationTime;
    const float hi = track._maxAnimationTime;
    // Both edges count as inside, so tracks with touching windows are both applied at the shared
    // moment, in list order.
    if (!(lo <= v && v <= hi)) continue;
    // A window of 0.2 to 0.6 at v = 0.3 gives local time 0.25. The empty window takes 1 to avoid
    // dividing by zero.
    track.PlayAtTime(hi > lo ? (v - lo) / (hi - lo) : 1.0f);
  }
}

void Olo_TweenRuntime::StopPlay() {
  if (!tween_timing::endPass(playType, lgnoreTimeScale, playTimeNote, isPing)) return;
  // State is cleared before the event is raised, so a listener that calls Play is not switched off
  // again afterwards.
  _isPlaying = false;
  enabled(false);
  m_onFinish.raise();
}

// These overloads do nothing when the list is empty.
void Olo_TweenRuntime::SetFirstTweenValue(const glm::vec3& from, const glm::vec3& to) {
  if (Olo_Tween* t = firstTween()) t->SetValue(from, to);
}

void Olo_TweenRuntime::SetFirstTweenValue(const eng::Color& from, const eng::Color& to) {
  if (Olo_Tween* t = firstTween()) t->SetValue(from, to);
}

void Olo_TweenRuntime::SetFirstTweenValue(float from, float to) {
  if (Olo_Tween* t = firstTween()) t->SetValue(from, to);
}

void Olo_TweenRuntime::Init() {
  for (Olo_Tween& track : tweens) track.Init(&sceneObject());
  if (randomStartValue) startValue = eng::Random::range(0.0f, 1.0f);
}

void Olo_TweenRuntime::NoteTime() {
  // passPhase reads the note with the same flag, so lgnoreTimeScale should not change in the
  // middle of a pass.
  playTimeNote = static_cast<float>(tween_timing::clockNow(lgnoreTimeScale));
}

void Olo_TweenRuntime::onCreate() {
  // Binding comes first, so that Play finds its targets and any random startValue ready.
  Init();
  if (awakePlay) Play();
}

void Olo_TweenRuntime::onEnable() {
  if (enablePlay) Play();
}

void Olo_TweenRuntime::update() {
  if (!_isPlaying) return;
  // Kept before currentTimeValue, which can raise finish listeners that restart playback and reset
  // timeValue_.
  const float before = timeValue_;
  // Read before the pass may end and turn round; a loop's jump back to its start is no travel.
  const bool forward = isPing != _isRewind;
  timeValue_ = currentTimeValue();
  // A frame that steps past a track's window (its end going forward, its start going back)
  // lands that track on the window's edge first, so a fade over a short window ends at its
  // exact value however the frames fall. Snaps keep their own rule (only their exact moment).
  for (Olo_Tween& track : tweens) {
    const float lo = track._minAnimationTime;
    const float hi = track._maxAnimationTime;
    if (!(hi > lo)) continue;
    // Going from 0.45 to 0.55 past a window ending at 0.5 applies local time 1 first. The
    // comparison is strict because a frame landing exactly on the edge is handled by PlayAtTime
    // below.
    if (forward && before < hi && hi < timeValue_) track.PlayAtTime(1);
    if (!forward && timeValue_ < lo && lo < before) track.PlayAtTime(0);
  }
  PlayAtTime(timeValue_);
}

FARSHOT_REGISTER(Olo_TweenRuntime) {
  using P = Olo_TweenRuntime::PlayType;
  // This PlayType is a separate type from the one in Olo_TweenBase, so it needs its own
  // registration despite the identical names.
  eng::registerEnum<P>({{"Deful", P::Deful}, {"One", P::One}, {"Loop", P::Loop}, {"PingPong", P::PingPong}});
  eng::registerComponent<Olo_TweenRuntime>("Olo_TweenRuntime")
      .field("playType", &Olo_TweenRuntime::playType)
      .field("animationTime", &Olo_TweenRuntime::animationTime)
      .field("enablePlay", &Olo_TweenRuntime::enablePlay)
      .field("awakePlay", &Olo_TweenRuntime::awakePlay)
      .field("lgnoreTimeScale", &Olo_TweenRuntime::lgnoreTimeScale)
      .field("randomStartValue", &Olo_TweenRuntime::randomStartValue)
      .field("startValue", &Olo_TweenRuntime::startValue)
      .field("playTimeNote", &Olo_TweenRuntime::playTimeNote)
      .field("isPing", &Olo_TweenRuntime::isPing)
      .field("_previewValue", &Olo_TweenRuntime::_previewValue)
      .field("tweens", &Olo_TweenRuntime::tweens)
      .field("_isPlaying", &Olo_TweenRuntime::_isPlaying)
      .field("_isRewind", &Olo_TweenRuntime::_isRewind);
}

}  // namespace farshot
