/*
 * Exercises the static screen settings and the callback that passes changes on to the window.
 * Requests from the game store a value and call the applier, whereas a size reported by the window
 * is stored without calling it. The change counter follows the size alone. Because the state is
 * static, the fixture resets it around each test.
 */
#include "engine/device/screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::reset();
    // The callback captures this fixture, so it must not be used after the test has ended.
    Screen::setApplier([this](ScreenChange c) { applied.push_back(c); });
  }
  void TearDown() override { Screen::reset(); }

  std::vector<ScreenChange> applied;
};

TEST_F(ScreenTest, StartsAtDefaults) {
  Screen::reset();
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::targetFrameRate(), Screen::kUnlimitedFrameRate);
  EXPECT_FALSE(Screen::neverSleep());
  EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(ScreenTest, GameRequestStoresSizeCountsChangeAndReachesWindow) {
  const auto before = Screen::changeCount();
  Screen::setResolution(1920, 1080, true);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Screen::changeCount(), before + 1);
  EXPECT_EQ(applied, std::vector<ScreenChange>{ScreenChange::Resolution});

  // Same size again: UI has nothing to relayout, but the window is still told.
  Screen::setResolution(1920, 1080, false);
  // Only the full-screen flag differs this time, and that does not move the counter.
  EXPECT_EQ(Screen::changeCount(), before + 1);
  EXPECT_EQ(applied.size(), 2u);
}

TEST_F(ScreenTest, WindowReportCountsChangeWithoutEchoingBackToWindow) {
  const auto before = Screen::changeCount();
  Screen::noteWindowSize(800, 600);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_EQ(Screen::changeCount(), before + 1);
  // Passing the report back would ask the window for the size it has just announced.
  EXPECT_TRUE(applied.empty());
}

TEST_F(ScreenTest, RefusesSizesThatAreNotSizes) {
  struct Bad {
    int w, h;
  };
  for (const Bad& b : {Bad{0, 720}, Bad{1280, 0}, Bad{-1, 500}, Bad{500, -1}}) {
    LogCapture cap;
    Screen::setResolution(b.w, b.h);
    Screen::noteWindowSize(b.w, b.h);
    // One error from each of the two calls: both entrances refuse the size and keep the old one.
    EXPECT_EQ(cap.errors().size(), 2u) << b.w << "x" << b.h;
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
  }
  EXPECT_EQ(Screen::changeCount(), 0u);
  EXPECT_TRUE(applied.empty());
}

TEST_F(ScreenTest, FrameRateTargetTable) {
  struct Case {
    int requested, stored;
    bool error;
  };
  // The rows run in order on one static value. -1 is accepted without complaint, while 0 and -5
  // log an error and leave -1 stored.
  for (const Case& c : {Case{60, 60, false}, Case{30, 30, false}, Case{-1, -1, false}, Case{0, -1, true},
                        Case{-5, -1, true}}) {
    LogCapture cap;
    Screen::targetFrameRate(c.requested);
    EXPECT_EQ(Screen::targetFrameRate(), c.stored) << c.requested;
    EXPECT_EQ(!cap.errors().empty(), c.error) << c.requested;
  }
}

TEST_F(ScreenTest, NeverSleepIsStoredAndReachesWindow) {
  Screen::neverSleep(true);
  EXPECT_TRUE(Screen::neverSleep());
  Screen::neverSleep(false);
  EXPECT_FALSE(Screen::neverSleep());
  // Switching off is passed on as well as switching on, hence two entries.
  EXPECT_EQ(applied, (std::vector<ScreenChange>{ScreenChange::SleepTimeout, ScreenChange::SleepTimeout}));
}

TEST_F(ScreenTest, WorksWithoutAnApplier) {
  // With no callback set, the setters still have to store their values.
  Screen::setApplier(nullptr);
  Screen::setResolution(640, 480);
  Screen::neverSleep(true);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_TRUE(applied.empty());
}

}  // namespace
}  // namespace eng
