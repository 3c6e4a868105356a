// The frame limiter on a simulated clock: frames of any cost land on a steady rhythm at
// the target rate, sleep overshoot does not slow the rate, a stall does not bring a burst
// of short frames, and no target means no wait.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/frame_limiter.h"

namespace eng {
namespace {

using Clock = FrameLimiter::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

class FrameLimiterTest : public ::testing::Test {
 protected:
  // Sleeping lands `overshoot` late, as a real sleep does.
  FrameLimiter limiter{[this] { return now; },
                       [this](Clock::time_point until) {
                         ++sleeps;
                         now = until + overshoot;
                       }};
  // Runs a frame of `work`, then the limiter; answers when the frame ended.
  Clock::time_point frame(Clock::duration work, int fps = 60) {
    now += work;
    limiter.wait(fps);
    return now;
  }
  double rate(int frames, Clock::duration work, int fps = 60) {
    const Clock::time_point start = frame(work, fps);
    for (int i = 0; i < frames; ++i) frame(work, fps);
    return frames / std::chrono::duration<double>(now - start).count();
  }

  Clock::time_point now{};
  Clock::duration overshoot{};
  int sleeps = 0;
};

TEST_F(FrameLimiterTest, FramesOfAnyCostKeepTheTargetRate) {
  for (const microseconds work : {microseconds(300), microseconds(5000), microseconds(15000)}) {
    SCOPED_TRACE(work.count());
    EXPECT_NEAR(rate(600, work), 60.0, 0.01);
  }
  EXPECT_NEAR(rate(300, microseconds(100), 30), 30.0, 0.01) << "a new target takes over";
}

TEST_F(FrameLimiterTest, SleepOvershootDoesNotAddUp) {
  // Sleeping "the rest of the frame" would lose 2 ms every frame (about 54 fps).
  overshoot = milliseconds(2);
  EXPECT_NEAR(rate(600, milliseconds(1)), 60.0, 0.2);
}

TEST_F(FrameLimiterTest, AStallIsNotMadeUpWithABurst) {
  rate(10, milliseconds(1));
  frame(milliseconds(500));  // a scene load
  std::vector<double> gaps;
  Clock::time_point before = now;
  for (int i = 0; i < 5; ++i) {
    frame(milliseconds(1));
    gaps.push_back(std::chrono::duration<double, std::milli>(now - before).count());
    before = now;
  }
  for (double gap : gaps) EXPECT_NEAR(gap, 1000.0 / 60, 0.01) << "every frame after the stall is a full frame";
}

TEST_F(FrameLimiterTest, NoTargetAndSlowFramesNeverWait) {
  for (int i = 0; i < 10; ++i) frame(milliseconds(1), 0);
  for (int i = 0; i < 10; ++i) frame(milliseconds(20), 60);
  EXPECT_EQ(sleeps, 0);
  EXPECT_NEAR(rate(100, milliseconds(1), -1), 1000.0, 1e-6) << "unlimited: as fast as the frames go";
}

TEST(FramePacing, CountsFramesOverTheRealTimeSinceTheStart) {
  FramePacing pacing;
  const Clock::time_point t0{};
  pacing.start(t0);
  EXPECT_EQ(pacing.framesPerSecond(), 0);
  for (int i = 1; i <= 120; ++i) pacing.frameEnded(t0 + i * microseconds(16667));
  EXPECT_EQ(pacing.frames(), 120);
  EXPECT_NEAR(pacing.seconds(), 2.0, 1e-3);
  EXPECT_NEAR(pacing.framesPerSecond(), 60.0, 0.01);
}

}  // namespace
}  // namespace eng
