#pragma once
// AudioLog: the voices the run started, for --state-out and tests: how often each clip
// was started and the most recent starts with the real time they began at (seconds since
// Audio::init, the clock the output device's stream runs on). Every start through an
// AudioSource is recorded, whatever started it. Main thread only.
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
    double at;         // seconds since Audio::init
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
