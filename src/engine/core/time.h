#pragma once
// The engine's clocks. The game clock advances by each frame's real duration times the
// global time scale; the unscaled clock by the real duration alone. A frame's real
// duration is capped so a stall (a breakpoint, a slow load) does not jump the game.
#include <cstdint>

namespace eng {

class Time {
 public:
  static constexpr double kMaxFrameDuration = 0.1;

  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static std::uint64_t frameCount() { return frameCount_; }

  // Called once at the start of each frame by the world.
  static void advance(double realSeconds);
  // Back to program start (tests, a fresh world).
  static void reset();

 private:
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline std::uint64_t frameCount_ = 0;
};

}  // namespace eng
