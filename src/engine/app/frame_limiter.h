#pragma once
// FrameLimiter: holds the main loop to the target frame rate when nothing else does
// (a window whose swap does not wait for vsync: a virtual X server, some drivers). It
// keeps a deadline per frame rather than sleeping "the rest of this frame", so sleep
// overshoot does not add up into a slower rate; a loop that fell more than a frame behind
// starts counting again from now instead of racing to catch up. Swap waiting on vsync
// already spends the frame, and then the limiter sleeps little or not at all.
//
// FramePacing counts the frames and the real time of a run for --state-out. Both are
// owned by the loop; main thread only. The clock and sleep are injectable for tests.
#include <chrono>
#include <functional>

namespace eng {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  using SleepUntil = std::function<void(Clock::time_point)>;
  using Now = std::function<Clock::time_point()>;

  FrameLimiter();
  FrameLimiter(Now now, SleepUntil sleepUntil);

  // Called once per frame after it was presented; waits for the frame's deadline at
  // `framesPerSecond` (nothing for 0 or less, which also forgets the deadline).
  void wait(int framesPerSecond);

 private:
  Now now_;
  SleepUntil sleepUntil_;
  Clock::time_point deadline_{};
  bool started_ = false;
  int rate_ = 0;
};

class FramePacing {
 public:
  using Clock = std::chrono::steady_clock;

  // The first frame's start: the time before it (scene load, start-up) is not pacing.
  void start(Clock::time_point at) {
    start_ = at;
    last_ = at;
    frames_ = 0;
  }
  void frameEnded(Clock::time_point at) {
    last_ = at;
    ++frames_;
  }
  long frames() const { return frames_; }
  double seconds() const { return std::chrono::duration<double>(last_ - start_).count(); }
  // Frames per second of real time over the run; 0 before a frame ended.
  double framesPerSecond() const { return seconds() > 0 ? static_cast<double>(frames_) / seconds() : 0; }

 private:
  Clock::time_point start_{}, last_{};
  long frames_ = 0;
};

}  // namespace eng
