#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::reset();
    Input::beginFrame();
  }
  void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, MouseHoverAndStrayEdgesOnlyMoveThePointer) {
  Input::injectMove(10, 10);
  Input::injectRelease(20, 20);  // up already: no edge
  EXPECT_FALSE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(20, 20));
  Input::injectPress(30, 30);
  Input::beginFrame();
  Input::injectPress(40, 40);  // held already: no second press
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(40, 40));
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  Input::injectTouch(7, TouchPhase::Began, 1, 1);
  Input::injectTouch(7, TouchPhase::Moved, 2, 2);  // moving in the frame it began keeps Began
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::touch(0).position, glm::vec2(2, 2));

  Input::beginFrame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
  Input::injectTouch(7, TouchPhase::Moved, 3, 3);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);

  Input::beginFrame();
  Input::injectTouch(7, TouchPhase::Ended, 4, 4);
  ASSERT_EQ(Input::touchCount(), 1);  // still visible in the frame it ended
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);

  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FirstFingerIsThePointerAndOthersAreNot) {
  Input::injectTouch(1, TouchPhase::Began, 10, 10);
  Input::injectTouch(2, TouchPhase::Began, 90, 90);
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(10, 10));
  EXPECT_EQ(Input::touchCount(), 2);

  Input::beginFrame();
  Input::injectTouch(2, TouchPhase::Moved, 80, 80);
  Input::injectTouch(2, TouchPhase::Ended, 80, 80);
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(10, 10));

  // With a second finger still down, lifting the first releases the pointer, and the
  // second finger does not take over (that would be a press nobody made).
  Input::beginFrame();
  Input::injectTouch(3, TouchPhase::Began, 50, 50);
  Input::injectTouch(1, TouchPhase::Ended, 12, 12);
  EXPECT_TRUE(Input::pointerUp());
  Input::beginFrame();
  Input::injectTouch(3, TouchPhase::Moved, 55, 55);
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(12, 12));
}

TEST_F(InputTest, MouseReleaseDoesNotEndAFingersPress) {
  Input::injectTouch(1, TouchPhase::Began, 10, 10);
  Input::injectRelease(0, 0);
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerUp());
}

TEST_F(InputTest, UnknownFingersAreIgnored) {
  Input::injectTouch(5, TouchPhase::Moved, 1, 1);
  Input::injectTouch(5, TouchPhase::Ended, 1, 1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::pointerUp());
}

TEST_F(InputTest, TouchOutOfRangeLogsAndGivesAnEndedTouch) {
  LogCapture cap;
  const Touch t = Input::touch(0);
  EXPECT_EQ(t.id, -1);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  Input::touch(-1);
  EXPECT_EQ(cap.errors().size(), 2u);
}

TEST_F(InputTest, KeyEdgesFrameByFrame) {
  struct Step {
    std::vector<bool> events;  // true = down, false = up, in order
    bool down, held, up;
  };
  const Step steps[] = {
      {{true}, true, true, false},
      {{}, false, true, false},
      {{true}, false, true, false},  // a repeat is no new press
      {{false}, false, false, true},
      {{}, false, false, false},
      {{true, false}, true, false, true},  // pressed and released between two frames
      {{false}, false, false, false},      // a stray release
      {{true, false, true}, true, true, true},
  };
  int frame = 0;
  for (const Step& s : steps) {
    Input::beginFrame();
    for (bool down : s.events) Input::injectKey(Key::Space, down);
    EXPECT_EQ(Input::keyDown(Key::Space), s.down) << "frame " << frame;
    EXPECT_EQ(Input::keyHeld(Key::Space), s.held) << "frame " << frame;
    EXPECT_EQ(Input::keyUp(Key::Space), s.up) << "frame " << frame;
    EXPECT_FALSE(Input::keyHeld(Key::Escape));
    ++frame;
  }
  Input::injectKey(Key::Unknown, true);
  EXPECT_FALSE(Input::keyDown(Key::Unknown));
}

TEST_F(InputTest, ReleaseAllEndsEverythingWithEdges) {
  Input::injectPress(5, 5);
  Input::injectKey(Key::A, true);
  Input::injectTouch(9, TouchPhase::Began, 5, 5);
  Input::beginFrame();
  Input::releaseAll();
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_TRUE(Input::keyUp(Key::A));
  EXPECT_FALSE(Input::keyHeld(Key::A));
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
  Input::beginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::pointerUp());
}

TEST(KeyNameTest, NamesReadBothWays) {
  struct Case {
    const char* name;
    Key key;
  };
  const Case cases[] = {
      {"space", Key::Space},  {"escape", Key::Escape},
      {"esc", Key::Escape},   {"return", Key::Return},
      {"enter", Key::Return}, {"a", Key::A},
      {"Z", Key::Z},          {"0", Key::Num0},
      {"9", Key::Num9},       {"f1", Key::F1},
      {"F12", Key::F12},      {"left", Key::Left},
      {"UP", Key::Up},        {"leftshift", Key::LeftShift},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
  for (const char* bad : {"", "spacebar", "f13", "aa", " a", "unknown"})
    EXPECT_EQ(keyFromName(bad), std::nullopt) << bad;
  // Every key's own name finds it again.
  for (int i = 1; i < kKeyCount; ++i) {
    const auto key = static_cast<Key>(i);
    ASSERT_FALSE(keyName(key).empty()) << i;
    EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
  }
}

}  // namespace
}  // namespace eng
