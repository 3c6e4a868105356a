#pragma once
// What the engine asks of a sound output: start a clip as a voice, stop it, ask whether it still
// sounds. Audio sources (scene components) and the game's sound manager sit on top of this; Audio
// (audio.h) owns the one backend of the run. Main thread only; a backend may mix on its own thread.
//
// A VoiceId names one start of one clip. It never names a later voice, even when the backend reuses
// the channel, so a stale id just reads as not playing and stop() on it does nothing.
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace eng {

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // "sdl_mixer" or "null", for logs and tests.
  virtual std::string_view name() const = 0;

  // Decodes ahead of the first play where the backend decodes at all; play() does it when needed.
  virtual void prepare(const AudioClip& clip) { (void)clip; }

  // Starts the clip from its beginning; `volume` 0..1 (clamped). A looping voice sounds until stopped;
  // any other ends by itself after the clip's length. kNoVoice when it cannot play (undecodable clip,
  // every channel busy); the reason is logged once per clip.
  virtual VoiceId play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void stopAll() = 0;
  // True from play() until the voice is stopped or a non-looping one has run its length.
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;

  // Seconds of output produced so far: where in the output stream a voice started now begins
  // (within one buffer). A backend without an output stream answers its clock.
  virtual double outputSeconds() const = 0;

  // Once per frame: housekeeping (forgetting ended voices, freeing decoded data of dead clips).
  virtual void update() = 0;
};

// Volume as the backends take it: NaN reads as silence, the rest is clamped to 0..1.
inline float clampVolume(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

}  // namespace eng
