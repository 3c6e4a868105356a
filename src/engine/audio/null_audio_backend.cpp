/*
 * Simulates playback with a table of voices and the supplied clock. play() records the start time
 * and the clip's length; isPlaying() compares them with the clock at the moment of asking, so its
 * answer does not wait for update(), which only removes voices that have ended.
 */
#include "engine/audio/null_audio_backend.h"

#include <cassert>
#include <iterator>

namespace eng {

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {
  assert(clock_ && "NullAudioBackend needs a clock; Audio::init supplies one when given none.");
}

// A 1.5 s voice started at 2.0 ends once the clock reads 3.5; a length of 0 has ended at the first
// check.
bool NullAudioBackend::ended(const Voice& v, double now) const {
  return !v.loop && now - v.start >= v.length;
}

VoiceId NullAudioBackend::play(const AudioClip& clip, bool loop, float volume) {
  const VoiceId id = next_++;
  voices_[id] = Voice{clock_(), clip.length(), loop, clampVolume(volume)};
  return id;
}

void NullAudioBackend::stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::stopAll() { voices_.clear(); }

bool NullAudioBackend::isPlaying(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it != voices_.end() && !ended(it->second, clock_());
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = clampVolume(volume);
}

// An ended voice still reports its volume until update() or a stop erases it.
float NullAudioBackend::volumeOf(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

void NullAudioBackend::update() {
  const double now = clock_();
  for (auto it = voices_.begin(); it != voices_.end();)
    it = ended(it->second, now) ? voices_.erase(it) : std::next(it);
}

}  // namespace eng
