#pragma once
// The run's one audio backend. The app calls init() once at start-up (after SDL is up, for a window
// run) and shutdown() before SDL quits; everything else reaches the backend through backend().
// Main thread only.
#include <functional>

#include "engine/audio/audio_backend.h"

namespace eng {

class Audio {
 public:
  // headless: the null backend, timed on `unscaledClock` (seconds), so a --fixed-dt run is repeatable.
  // Otherwise the SDL mixer (on the dummy driver when there is no device), or the null backend if even
  // that fails. An empty clock means a monotonic wall clock. Replaces any earlier backend.
  static void init(bool headless, std::function<double()> unscaledClock);
  // Never null: before init() (or after shutdown()) a silent null backend on a wall clock answers, so
  // a tool or test that never set up audio does not crash on a sound.
  static AudioBackend& backend();
  static bool initialized();
  static void shutdown();
};

}  // namespace eng
