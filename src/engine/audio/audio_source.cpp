/*
 * Holds at most one backend voice per source: play() stops the old voice, then asks for a new one,
 * and later calls reach it through voice_. That handle stays set after a clip runs out, so
 * isPlaying() also asks the backend.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_log.h"
#include "engine/scene/type_registry.h"

namespace eng {

void AudioSource::volume(float v) {
  volume_ = clampVolume(v);
  if (voice_ != kNoVoice) Audio::backend().setVolume(voice_, volume_);
}

void AudioSource::play() {
  stop();
  // The old voice is already stopped here, so a source with no clip falls silent instead of
  // playing on.
  if (!clip_ || !isActiveAndEnabled()) return;
  voice_ = Audio::backend().play(*clip_, loop_, volume_);
  if (voice_ != kNoVoice) AudioLog::started(*clip_, loop_);
}

void AudioSource::stop() {
  if (voice_ == kNoVoice) return;
  Audio::backend().stop(voice_);
  voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const { return voice_ != kNoVoice && Audio::backend().isPlaying(voice_); }

void AudioSource::onEnable() {
  if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

// The fields bind to the members directly, so a value set this way skips the clamp in
// volume(float).
void registerAudioSource() {
  registerComponent<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip_)
      .field("loop", &AudioSource::loop_)
      .field("playOnAwake", &AudioSource::playOnAwake_)
      .field("volume", &AudioSource::volume_);
}

FARSHOT_REGISTER(AudioSource) { registerAudioSource(); }

}  // namespace eng
