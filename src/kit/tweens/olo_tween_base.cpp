/*
 * Runs the clock of a single-property tween: Play notes the start time and enables the component,
 * and update turns the elapsed phase into a curve output for the subclass's PlayAtTime.
 */
#include "kit/tweens/olo_tween_base.h"

#include <algorithm>

#include "engine/core/log.h"
#include "kit/tweens/olo_tween_timing.h"

namespace farshot {

void Olo_TweenBase::Play() {
  // Written as a negated comparison so that NaN is reported as well as negative lengths; zero
  // passes.
  if (!(animationTime >= 0))
    eng::log::error("Tween on '", sceneObject().path(), "': animationTime ", animationTime,
                    " is not a length; the pass ends at once");
  _isPlaying = true;
  NoteTime();
  enabled(true);
}

void Olo_TweenBase::StopPlay() {
  // A false result means playback goes on, so no finish event is raised.
  if (!tween_timing::endPass(playType, lgnoreTimeScale, playTimeNote, isPing)) return;
  _isPlaying = false;
  enabled(false);
  m_onFinish.raise();
  onFinishing.raise(&sceneObject());
}

void Olo_TweenBase::NoteTime() { playTimeNote = static_cast<float>(tween_timing::clockNow(lgnoreTimeScale)); }

float Olo_TweenBase::currentCurveValue() {
  if (!_isPlaying) return 0;
  const tween_timing::PassPhase pass = tween_timing::passPhase(lgnoreTimeScale, playTimeNote, animationTime, isPing);
  // The phase was taken before this call, so the final value is still returned, but finish
  // listeners run before it is applied.
  if (pass.ended) StopPlay();
  const double p = pass.phase;
  return curve.evaluate(static_cast<float>(std::clamp(p, 0.0, 1.0)));
}

void Olo_TweenBase::onCreate() {
  if (awakePlay) Play();
}

void Olo_TweenBase::onEnable() {
  if (enablePlay) Play();
}

void Olo_TweenBase::update() {
  if (_isPlaying) PlayAtTime(currentCurveValue());
}

}  // namespace farshot
