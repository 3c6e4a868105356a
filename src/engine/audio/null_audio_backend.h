#pragma once
// The backend of --headless runs and tests: no device, no decoding, no sound. A voice "plays" for the
// clip's probed length measured on the clock it was given (the engine's unscaled clock, so a run with
// a fixed frame time ends its sounds on the same frame every time); a looping voice never ends.
// A clip of unknown length ends at once. Owned by Audio; main thread only.
#include <functional>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
 public:
  // `clock`: unscaled seconds, never stepping back in a healthy run. A clock that does step back
  // keeps the voices playing rather than ending them early.
  explicit NullAudioBackend(std::function<double()> clock);

  std::string_view name() const override { return "null"; }
  VoiceId play(const AudioClip& clip, bool loop, float volume) override;
  void stop(VoiceId voice) override;
  void stopAll() override;
  bool isPlaying(VoiceId voice) const override;
  void setVolume(VoiceId voice, float volume) override;
  void update() override;
  double outputSeconds() const override { return clock_(); }

  // The volume a voice was last given, or -1 when no such voice is held (tests).
  float volumeOf(VoiceId voice) const;
  std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    double start = 0.0;
    double length = 0.0;
    bool loop = false;
    float volume = 1.0f;
  };
  bool ended(const Voice& v, double now) const;

  std::function<double()> clock_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace eng
