#pragma once
// The real sound output: SDL2_mixer on the default audio device. Each clip is decoded once into a
// mixer chunk (WAV and Ogg alike, converted to the device format), kept while the clip lives; each
// voice takes a free mixer channel, and the channel count grows on demand so overlapping shots never
// steal each other's channel. With no usable device it runs on SDL's dummy driver: mixing and timing
// stay real, only nothing is heard. Owned by Audio; main thread only (SDL mixes on its own thread).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace eng {

class SdlMixerBackend final : public AudioBackend {
 public:
  // nullptr when not even the dummy driver opens (logged).
  static std::unique_ptr<SdlMixerBackend> open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view name() const override { return "sdl_mixer"; }
  void prepare(const AudioClip& clip) override;
  VoiceId play(const AudioClip& clip, bool loop, float volume) override;
  void stop(VoiceId voice) override;
  void stopAll() override;
  bool isPlaying(VoiceId voice) const override;
  void setVolume(VoiceId voice, float volume) override;
  void update() override;
  double outputSeconds() const override;

  bool muted() const { return muted_; }  // running on the dummy driver
  int channelCount() const { return static_cast<int>(channelVoice_.size()); }
  std::size_t decodedClipCount() const { return chunks_.size(); }

 private:
  explicit SdlMixerBackend(bool muted);

  struct Decoded {
    std::weak_ptr<const AudioClip> clip;  // to notice the clip is gone
    bool tracked = false;                 // false: the clip is not shared-owned; kept until close
    Mix_Chunk* chunk = nullptr;           // nullptr: the mixer could not decode it (logged once)
  };
  Mix_Chunk* chunkFor(const AudioClip& clip);
  int freeChannel();
  int channelOf(VoiceId voice) const;  // -1 unless `voice` is what its channel plays now

  bool muted_;
  bool warnedBusy_ = false;
  std::unordered_map<std::uint64_t, Decoded> chunks_;  // by AudioClip::id()
  std::vector<VoiceId> channelVoice_;                  // per mixer channel: the voice it was given last
  std::uint64_t serial_ = 0;
  double bytesPerSecond_ = 0;  // of the opened output format
};

}  // namespace eng
