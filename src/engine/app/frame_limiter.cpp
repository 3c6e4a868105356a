#include "engine/app/frame_limiter.h"

#include <thread>

namespace eng {

FrameLimiter::FrameLimiter()
    : FrameLimiter([] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FrameLimiter::FrameLimiter(Now now, SleepUntil sleepUntil) : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FrameLimiter::wait(int framesPerSecond) {
  if (framesPerSecond <= 0) {
    started_ = false;
    return;
  }
  const auto budget =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  const Clock::time_point now = now_();
  if (!started_ || framesPerSecond != rate_) {
    // The first limited frame (or a new rate) starts the rhythm: its own start is unknown.
    started_ = true;
    rate_ = framesPerSecond;
    deadline_ = now;
  } else {
    deadline_ += budget;
    // More than a frame late (a stall, a load): no burst of short frames to catch up.
    if (now > deadline_ + budget) deadline_ = now;
  }
  if (now < deadline_) sleepUntil_(deadline_);
}

}  // namespace eng
