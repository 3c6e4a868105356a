/*
 * Drives coroutine sequences and delayed calls on one component by stepping a World with fixed
 * frame times. The Host's coroutines append to its log and its delayed calls raise a counter, so
 * each test starts some work, runs a number of frames and reads those two back. Waits and delayed
 * calls share the scaled game clock, while an unscaled wait goes on when the scale is zero. The
 * two kinds of work are stopped separately.
 */
#include <gtest/gtest.h>

#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

struct Host : eng::Component {
  std::vector<std::string> log;
  int ticks = 0;
  void tick() { ++ticks; }
  // The mark is taken by value so that it lives in the coroutine frame; a reference to a temporary
  // would dangle once the sequence suspends.
  eng::Sequence waitThenMark(double s, std::string mark) {
    co_await eng::wait(s);
    log.push_back(mark);
  }
  eng::Sequence inner() {
    log.push_back("inner-start");
    co_await eng::wait(0.2);
    log.push_back("inner-end");
  }
  eng::Sequence outer() {
    log.push_back("outer-start");
    co_await inner();
    log.push_back("outer-end");
  }
  eng::Sequence unscaled(double s) {
    co_await eng::waitUnscaled(s);
    log.push_back("unscaled");
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  Host& host() { return *host_; }
  void run(int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i) world.step(dt);
  }
  eng::World world;
  // Must stay declared after world: members are initialised in declaration order, and this
  // initialiser already uses the world.
  Host* host_ = &world.createObject("H").addComponent<Host>();
};

struct ScaleCase {
  float scale;
  int frames;  // of 0.1 s real time
  bool waitDone;
  bool callDone;
};

class SequenceScaleTest : public SequenceTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SequenceScaleTest, WaitsAndDelayedCallsFollowTheGameClock) {
  const ScaleCase c = GetParam();
  eng::Time::timeScale(c.scale);
  host().startSequence(host().waitThenMark(0.5, "done"));
  host().invoke(&Host::tick, 0.5f);
  run(c.frames);
  EXPECT_EQ(!host().log.empty(), c.waitDone);
  EXPECT_EQ(host().ticks, c.callDone ? 1 : 0);
}

// With 0.1 s frames, 4 frames give 0.4 s and miss the 0.5 s mark, while 6 give 0.6 s and pass it.
// At scale 0.001, 50 frames are only 0.005 s of game time and 5100 are 0.51 s. Scale 0 never gets
// there.
INSTANTIATE_TEST_SUITE_P(Scales, SequenceScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 4, false, false}, ScaleCase{1.0f, 6, true, true},
                                           ScaleCase{0.001f, 50, false, false},
                                           // 0.5 s of game time at 0.001 needs 500 s of real time.
                                           ScaleCase{0.001f, 5100, true, true}, ScaleCase{0.0f, 1000, false, false}));

TEST_F(SequenceTest, StartRunsToFirstWaitAndNestedSequenceIsOneStep) {
  host().startSequence(host().outer());
  // Both starts are logged before any frame has run, so startSequence itself runs the body, nested
  // one included, up to the first wait.
  EXPECT_EQ(host().log, (std::vector<std::string>{"outer-start", "inner-start"}));
  run(3);
  EXPECT_EQ(host().log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
  EXPECT_EQ(host().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, UnscaledWaitIgnoresPause) {
  eng::Time::timeScale(0);
  host().startSequence(host().unscaled(0.3));
  run(4);
  EXPECT_EQ(host().log, (std::vector<std::string>{"unscaled"}));
}

TEST_F(SequenceTest, StopAllEndsSequencesButNotDelayedCalls) {
  host().startSequence(host().waitThenMark(0.2, "x"));
  host().invoke(&Host::tick, 0.2f);
  host().stopAllSequences();
  run(5);
  EXPECT_TRUE(host().log.empty());
  EXPECT_EQ(host().ticks, 1);
}

TEST_F(SequenceTest, DeactivationStopsSequencesDisablingDoesNot) {
  host().startSequence(host().waitThenMark(0.2, "a"));
  // Disabling the component leaves its sequence running, so "a" is still logged.
  host().enabled(false);
  run(3);
  EXPECT_EQ(host().log, (std::vector<std::string>{"a"}));
  host().enabled(true);
  host().startSequence(host().waitThenMark(0.2, "b"));
  host().sceneObject().setActive(false);
  // Reactivating the object does not revive a sequence that deactivation ended; "b" never appears.
  host().sceneObject().setActive(true);
  run(3);
  EXPECT_EQ(host().log, (std::vector<std::string>{"a"}));
}

TEST_F(SequenceTest, SequenceIsNotResumedAfterItsOwnerDied) {
  bool resumed = false;
  struct Other : eng::Component {
    eng::Sequence seq(bool* flag) {
      co_await eng::wait(0.2);
      *flag = true;
    }
  };
  auto& o = world.createObject("O");
  auto& other = o.addComponent<Other>();
  other.startSequence(other.seq(&resumed));
  // The owner dies before the first frame, and five frames then pass the 0.2 s at which the
  // sequence would have written the flag.
  world.destroy(o);
  run(5);
  EXPECT_FALSE(resumed);
}

TEST_F(SequenceTest, CancelInvokeByMemberAndAll) {
  host().invoke(&Host::tick, 0.1f);
  host().invoke(&Host::tick, 0.3f);
  EXPECT_TRUE(host().isInvoking(&Host::tick));
  run(2);
  EXPECT_EQ(host().ticks, 1);
  // Two frames have run the 0.1 s call; this removes the 0.3 s one still waiting for the same
  // member.
  host().cancelInvoke(&Host::tick);
  EXPECT_FALSE(host().isInvoking());
  run(5);
  EXPECT_EQ(host().ticks, 1);
}

TEST_F(SequenceTest, ZeroDelayRunsNextFrameNotNow) {
  host().invoke(&Host::tick, 0.0f);
  // Even with no delay the call is left to a later step and never runs inside invoke.
  EXPECT_EQ(host().ticks, 0);
  run(1);
  EXPECT_EQ(host().ticks, 1);
}

}  // namespace
