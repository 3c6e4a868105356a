#pragma once
// Olo_TweenRuntime: plays a list of Olo_Tween tracks on one normalised 0..1 timeline,
// each track inside its own window, all on this component's object. Driven by update
// while enabled; the clock and the zero-length rule are in olo_tween_timing.h.
//
// Starting: Play() (forwards from startValue), Rewind() (mirrored: 1 - value),
// PlayAnimation() (from phase 0, mirroring unchanged). None of them resets isPing, so
// a ping-pong runtime restarted in its backward half keeps running backward.
// End of a pass (StopPlay): Deful/One stop, disable the component and raise
// m_onFinish; Loop starts the next pass from phase 0; PingPong turns round.
// The frame that ends a pass still shows its exact end value.
//
// Disabling freezes the timeline without stopping it; the clock runs on, so enabling
// again without Play resumes where the clock says.
//
// A frame that steps past a track's window lands the track on that window's edge (the end
// going forward, the start going back) before the frame's own value is applied.
// A track whose window is empty (min = max) is a snap: it is applied at its end value
// only when the timeline is exactly at that moment, which the timeline's ends (0 and 1)
// always reach. An inverted window (min > max) is never applied.
#include <functional>
#include <vector>

#include "engine/core/scene_object.h"
#include "kit/tweens/olo_on_finish.h"
#include "kit/tweens/olo_tween.h"

namespace farshot {

class Olo_TweenRuntime : public eng::Component {
 public:
  enum class PlayType : int { Deful = 0, One = 1, Loop = 2, PingPong = 3 };
  using OnFinish = Olo_OnFinish;

  OnFinish m_onFinish;
  PlayType playType = PlayType::Deful;
  float animationTime = 1;  // seconds per pass
  bool enablePlay = false;  // Play() on every enable
  bool awakePlay = true;    // Play() on creation
  bool lgnoreTimeScale = true;
  bool randomStartValue = false;  // startValue drawn in [0, 1] by Init
  float startValue = 0;
  float playTimeNote = 0;  // clock reading at which the current pass (virtually) began
  bool isPing = true;      // false: the current pass runs backward
  float _previewValue = 0;
  std::vector<Olo_Tween> tweens;
  bool _isPlaying = false;
  bool _isRewind = false;

  // The timeline value of this frame; ends the pass (StopPlay) when it is over.
  float currentTimeValue();
  Olo_Tween* firstTween() { return tweens.empty() ? nullptr : &tweens.front(); }
  bool isPlaying() const { return _isPlaying; }
  // The timeline value last applied by a frame (its start until the first frame), so a
  // report can say how far a motion has come.
  float timeValue() const { return timeValue_; }
  float previewValue() const { return _previewValue; }
  // Scrubbing: applies the timeline at x (starting playback the first time).
  void previewValue(float x);

  void Play();
  void Rewind();
  void PlayAnimation();
  // Applies every track whose window holds curveValue; play state is untouched.
  void PlayAtTime(float curveValue);
  virtual void StopPlay();
  void AddOnFinished(std::function<void()> callback) { m_onFinish.codeListeners.add(std::move(callback)); }
  void ClearOnFinished() { m_onFinish.codeListeners.clear(); }
  // Retargets the first track (the aiming view does this before Play).
  void SetFirstTweenValue(const glm::vec3& from, const glm::vec3& to);
  void SetFirstTweenValue(const eng::Color& from, const eng::Color& to);
  void SetFirstTweenValue(float from, float to);
  void Init();
  void NoteTime();

  void onCreate() override;
  void onEnable() override;
  void update() override;

 private:
  void start(bool rewind);
  float timeValue_ = 0;
};

}  // namespace farshot
