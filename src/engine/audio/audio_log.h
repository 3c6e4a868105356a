#pragma once
// AudioLog: the voices the run started, for --state-out and tests: how often each clip
// was started and the most recent starts with where they began in the output stream
// (AudioBackend::outputSeconds, so a recording of the stream can be searched for them).
// Every start through an AudioSource is recorded, whatever started it. Main thread only.
#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace eng {

class AudioClip;

class AudioLog {
 public:
  struct Start {
    std::string clip;  // resource path, "Sound/Fire"
    double at;         // seconds into the output stream
    bool loop;
  };
  // Starts kept in recent(); older ones only count.
  static constexpr std::size_t kRecent = 256;

  static void started(const AudioClip& clip, bool loop);
  static const std::map<std::string, int>& counts();
  static const std::deque<Start>& recent();
  static void reset();
};

}  // namespace eng
