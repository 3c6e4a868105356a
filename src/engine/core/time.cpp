/*
 * Moves both clocks once a frame by a duration clamped to 0..0.1 s: a 0.5 s stall at scale 2 adds
 * 0.1 unscaled and 0.2 game seconds.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace eng {

void Time::advance(double realSeconds) {
  const double real = std::clamp(realSeconds, 0.0, kMaxFrameDuration);
  unscaledDeltaTime_ = static_cast<float>(real);
  deltaTime_ = static_cast<float>(real * timeScale_);
  unscaledTime_ += real;
  time_ += real * timeScale_;
  ++frameCount_;
}

void Time::reset() {
  time_ = unscaledTime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
}

}  // namespace eng
