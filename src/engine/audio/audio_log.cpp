/*
 * Keeps a count of starts per clip path and a bounded queue of the newest starts in one shared
 * static state, which the accessors return by reference.
 */
#include "engine/audio/audio_log.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"

namespace eng {
namespace {

struct State {
  std::map<std::string, int> counts;
  std::deque<AudioLog::Start> recent;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void AudioLog::started(const AudioClip& clip, bool loop) {
  State& s = state();
  ++s.counts[clip.path()];
  s.recent.push_back({clip.path(), Audio::backend().outputSeconds(), loop});
  // The 257th start drops the oldest entry here, while the counts keep it.
  if (s.recent.size() > kRecent) s.recent.pop_front();
}

const std::map<std::string, int>& AudioLog::counts() { return state().counts; }

const std::deque<AudioLog::Start>& AudioLog::recent() { return state().recent; }

void AudioLog::reset() {
  state().counts.clear();
  state().recent.clear();
}

}  // namespace eng
