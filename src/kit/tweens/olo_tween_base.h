#pragma once
// Olo_TweenBase: base of the single-property tween components (olo_transform_tweens.h,
// olo_color_tweens.h). Same timing model as Olo_TweenRuntime (olo_tween_timing.h)
// without the mirrored mode: each frame while playing, the phase goes through `curve`
// and the curve's output reaches PlayAtTime. At the end of a Deful/One pass the
// component disables itself, raises m_onFinish, then onFinishing with its own object
// (the target spawner listens on that to recycle dropped targets).
#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "kit/tweens/olo_on_finish.h"

namespace farshot {

class Olo_TweenBase : public eng::Component {
 public:
  enum class PlayType : int { Deful = 0, One = 1, Loop = 2, PingPong = 3 };
  using OnFinishing = eng::Event<void(eng::SceneObject* finishObject)>;
  using OnFinish = Olo_OnFinish;

  OnFinishing onFinishing;
  PlayType playType = PlayType::Deful;
  eng::AnimationCurve curve = eng::AnimationCurve::defaultCurve();
  float animationTime = 1;  // seconds per pass
  bool enablePlay = false;
  bool awakePlay = true;
  bool isLocal = true;
  bool lgnoreTimeScale = true;
  OnFinish m_onFinish;
  float _previewValue = 0;
  bool _isPlaying = false;
  float playTimeNote = 0;
  bool isPing = true;

  // Writes the property for a curve output t (not clamped).
  virtual void PlayAtTime(float curveValue) { (void)curveValue; }
  virtual void Play();
  virtual void StopPlay();

  void AddOnFinished(std::function<void()> callback) { m_onFinish.codeListeners.add(std::move(callback)); }
  void ClearOnFinished() { m_onFinish.codeListeners.clear(); }
  void NoteTime();
  bool isPlaying() const { return _isPlaying; }
  // This frame's curve output; ends the pass (StopPlay) when it is over.
  float currentCurveValue();
  float previewValue() const { return _previewValue; }
  // Applies x directly, without the curve.
  void previewValue(float x) {
    _previewValue = x;
    PlayAtTime(x);
  }

  void onCreate() override;
  void onEnable() override;
  void update() override;
};

}  // namespace farshot

namespace farshot {

// The base's field table, shared by every subclass's registration.
template <class Builder>
Builder& registerTweenBaseFields(Builder& b) {
  return b.field("playType", &Olo_TweenBase::playType)
      .field("curve", &Olo_TweenBase::curve)
      .field("animationTime", &Olo_TweenBase::animationTime)
      .field("enablePlay", &Olo_TweenBase::enablePlay)
      .field("awakePlay", &Olo_TweenBase::awakePlay)
      .field("isLocal", &Olo_TweenBase::isLocal)
      .field("lgnoreTimeScale", &Olo_TweenBase::lgnoreTimeScale)
      .field("_previewValue", &Olo_TweenBase::_previewValue)
      .field("_isPlaying", &Olo_TweenBase::_isPlaying)
      .field("playTimeNote", &Olo_TweenBase::playTimeNote)
      .field("isPing", &Olo_TweenBase::isPing);
}

}  // namespace farshot
