#pragma once
// AudioSource: a component that sounds one clip through the run's audio backend
// (Audio::backend()). Owned by its scene object like any component; main thread only.
//
// A source only sounds while it is enabled and its object is active: play() on an
// inactive source does nothing, and leaving the active hierarchy (or being destroyed)
// stops the voice, so nothing keeps sounding from an object that is gone.
// isPlaying() turns false once a non-looping clip has run its length; a looping one
// sounds until stop().
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource final : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  // Takes effect at the next play(); a voice already sounding keeps its clip.
  void clip(AudioClipPtr c) { clip_ = std::move(c); }
  bool loop() const { return loop_; }
  void loop(bool on) { loop_ = on; }
  // Play each time the source becomes enabled and active.
  bool playOnAwake() const { return playOnAwake_; }
  void playOnAwake(bool on) { playOnAwake_ = on; }
  float volume() const { return volume_; }
  // 0..1 (clamped); reaches a voice that is sounding at once.
  void volume(float v);

  // Starts the clip from its beginning, replacing this source's voice. No clip, or an
  // inactive source: silence.
  void play();
  void stop();
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend void registerAudioSource();

  AudioClipPtr clip_;
  bool loop_ = false;
  bool playOnAwake_ = false;
  float volume_ = 1.0f;
  VoiceId voice_ = kNoVoice;
};

}  // namespace eng
