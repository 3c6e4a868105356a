// Pointer sequences fed three ways — straight inject calls, SDL mouse events, SDL finger
// events — must leave the same pointer state frame by frame. The table is written in
// Input's coordinates (bottom-left, y up); the SDL feeders convert to window coordinates.
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng {
namespace {

constexpr SdlWindowSize kWindow{800, 600, 1};

enum class Op { Press, Move, Release };

struct PointerEvent {
  Op op;
  float x, y;
};

struct PointerState {
  bool down, held, up;
  float x, y;
};

struct Frame {
  std::vector<PointerEvent> events;
  PointerState expect;
};

struct Sequence {
  const char* name;
  std::vector<Frame> frames;
};

const std::vector<Sequence>& sequences() {
  static const std::vector<Sequence> table = {
      {"press, hold, drag, release across frames",
       {
           {{{Op::Press, 10, 20}}, {true, true, false, 10, 20}},
           {{}, {false, true, false, 10, 20}},
           {{{Op::Move, 30, 40}}, {false, true, false, 30, 40}},
           {{{Op::Move, 31, 41}, {Op::Move, 50, 60}}, {false, true, false, 50, 60}},
           {{{Op::Release, 55, 65}}, {false, false, true, 55, 65}},
           {{}, {false, false, false, 55, 65}},
       }},
      {"tap inside one frame reports both edges",
       {
           {{{Op::Press, 5, 5}, {Op::Release, 5, 5}}, {true, false, true, 5, 5}},
           {{}, {false, false, false, 5, 5}},
       }},
      {"press, move and release inside one frame end at the release point",
       {
           {{{Op::Press, 100, 100}, {Op::Move, 120, 90}, {Op::Release, 130, 80}},
            {true, false, true, 130, 80}},
       }},
      {"release and press again inside one frame",
       {
           {{{Op::Press, 1, 2}}, {true, true, false, 1, 2}},
           {{{Op::Release, 3, 4}, {Op::Press, 200, 300}}, {true, true, true, 200, 300}},
           {{}, {false, true, false, 200, 300}},
           {{{Op::Release, 200, 300}}, {false, false, true, 200, 300}},
       }},
      {"two taps inside one frame",
       {
           {{{Op::Press, 7, 7}, {Op::Release, 7, 7}, {Op::Press, 9, 9}, {Op::Release, 9, 9}},
            {true, false, true, 9, 9}},
           {{}, {false, false, false, 9, 9}},
       }},
      {"corners of the window",
       {
           {{{Op::Press, 0, 0}}, {true, true, false, 0, 0}},
           {{{Op::Move, 799, 599}}, {false, true, false, 799, 599}},
           {{{Op::Release, 0, 599}}, {false, false, true, 0, 599}},
       }},
  };
  return table;
}

using Feeder = std::function<void(const PointerEvent&)>;

void feedInject(const PointerEvent& e) {
  switch (e.op) {
    case Op::Press:
      Input::injectPress(e.x, e.y);
      break;
    case Op::Move:
      Input::injectMove(e.x, e.y);
      break;
    case Op::Release:
      Input::injectRelease(e.x, e.y);
      break;
  }
}

// Input's bottom-left pixel rows back to SDL's top-left window rows.
int windowY(float y) { return static_cast<int>(kWindow.height - 1 - y); }

void feedSdlMouse(const PointerEvent& e) {
  SDL_Event ev{};
  if (e.op == Op::Move) {
    ev.type = SDL_MOUSEMOTION;
    ev.motion.which = 0;
    ev.motion.x = static_cast<int>(e.x);
    ev.motion.y = windowY(e.y);
  } else {
    ev.type = e.op == Op::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.which = 0;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = static_cast<int>(e.x);
    ev.button.y = windowY(e.y);
  }
  ASSERT_TRUE(SdlInput::feed(ev, kWindow));
}

void feedSdlFinger(const PointerEvent& e) {
  SDL_Event ev{};
  ev.type = e.op == Op::Press ? SDL_FINGERDOWN : e.op == Op::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
  ev.tfinger.touchId = 3;
  ev.tfinger.fingerId = 11;
  ev.tfinger.x = e.x / (kWindow.width - 1);
  ev.tfinger.y = 1 - e.y / (kWindow.height - 1);
  ASSERT_TRUE(SdlInput::feed(ev, kWindow));
}

struct NamedFeeder {
  const char* name;
  Feeder feed;
};

void PrintTo(const NamedFeeder& f, std::ostream* os) { *os << f.name; }

class PointerSequenceTest : public ::testing::TestWithParam<NamedFeeder> {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
};

TEST_P(PointerSequenceTest, SameStatesFrameByFrame) {
  for (const Sequence& s : sequences()) {
    Input::reset();
    for (std::size_t f = 0; f < s.frames.size(); ++f) {
      const Frame& frame = s.frames[f];
      Input::beginFrame();
      for (const PointerEvent& e : frame.events) GetParam().feed(e);
      const std::string where = std::string(s.name) + ", frame " + std::to_string(f);
      EXPECT_EQ(Input::pointerDown(), frame.expect.down) << where;
      EXPECT_EQ(Input::pointerHeld(), frame.expect.held) << where;
      EXPECT_EQ(Input::pointerUp(), frame.expect.up) << where;
      EXPECT_NEAR(Input::pointerPosition().x, frame.expect.x, 1e-3f) << where;
      EXPECT_NEAR(Input::pointerPosition().y, frame.expect.y, 1e-3f) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Feeders, PointerSequenceTest,
                         ::testing::Values(NamedFeeder{"inject", feedInject},
                                           NamedFeeder{"sdl_mouse", feedSdlMouse},
                                           NamedFeeder{"sdl_finger", feedSdlFinger}),
                         [](const auto& info) { return std::string(info.param.name); });

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::reset();
    Input::beginFrame();
  }
  void TearDown() override { Input::reset(); }

  static SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
};

TEST_F(SdlInputTest, WindowTopIsInputTop) {
  EXPECT_TRUE(SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), kWindow));
  EXPECT_FLOAT_EQ(Input::pointerPosition().y, 599);
  // On a high-density display window points become drawable pixels.
  Input::reset();
  SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0), SdlWindowSize{800, 600, 2});
  EXPECT_FLOAT_EQ(Input::pointerPosition().x, 20);
  EXPECT_FLOAT_EQ(Input::pointerPosition().y, 1199);
}

TEST_F(SdlInputTest, OnlyRealLeftButtonDrivesThePointer) {
  // The right button is the mouse's own (it aims), never the pointer.
  EXPECT_TRUE(SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), kWindow));
  EXPECT_TRUE(Input::mouseButtonDown(MouseButton::Right));
  EXPECT_FALSE(
      SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), kWindow));
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_FALSE(Input::mouseButtonHeld(MouseButton::Left));
  EXPECT_FALSE(SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5), kWindow));
}

TEST_F(SdlInputTest, MouseButtonsMotionAndWheel) {
  SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), kWindow);
  Input::beginFrame();
  EXPECT_FALSE(Input::mouseButtonDown(MouseButton::Right));
  EXPECT_TRUE(Input::mouseButtonHeld(MouseButton::Right));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 40;
  move.motion.xrel = 3;
  move.motion.yrel = -4;  // SDL: up the screen
  SdlInput::feed(move, SdlWindowSize{800, 600, 2});
  SdlInput::feed(move, SdlWindowSize{800, 600, 2});
  // Summed over the frame, in drawable pixels, y up.
  EXPECT_FLOAT_EQ(Input::mouseMotion().x, 12);
  EXPECT_FLOAT_EQ(Input::mouseMotion().y, 16);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  SdlInput::feed(wheel, kWindow);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: the same turn reads alike
  wheel.wheel.y = -2;
  SdlInput::feed(wheel, kWindow);
  EXPECT_FLOAT_EQ(Input::wheel(), 3);
  Input::beginFrame();
  EXPECT_EQ(Input::mouseMotion(), glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(Input::wheel(), 0);
  SdlInput::feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5), kWindow);
  EXPECT_TRUE(Input::mouseButtonUp(MouseButton::Right));
}

TEST_F(SdlInputTest, OneTapIsOnePressEvenWithSdlsMadeUpMouseEvents) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 4;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  EXPECT_TRUE(SdlInput::feed(finger, kWindow));
  SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300, SDL_TOUCH_MOUSEID), kWindow);
  finger.type = SDL_FINGERUP;
  SdlInput::feed(finger, kWindow);
  SdlInput::feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 300, SDL_TOUCH_MOUSEID), kWindow);
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);

  // And fingers SDL makes up from the mouse are not touches.
  Input::reset();
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(SdlInput::feed(finger, kWindow));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, KeysAndRepeats) {
  EXPECT_TRUE(SdlInput::feed(key(SDL_KEYDOWN, SDLK_SPACE), kWindow));
  EXPECT_TRUE(Input::keyDown(Key::Space));
  Input::beginFrame();
  SdlInput::feed(key(SDL_KEYDOWN, SDLK_SPACE, 1), kWindow);
  EXPECT_FALSE(Input::keyDown(Key::Space));
  EXPECT_TRUE(Input::keyHeld(Key::Space));
  SdlInput::feed(key(SDL_KEYUP, SDLK_SPACE), kWindow);
  EXPECT_TRUE(Input::keyUp(Key::Space));
  EXPECT_FALSE(Input::keyHeld(Key::Space));
  EXPECT_FALSE(SdlInput::feed(key(SDL_KEYDOWN, SDLK_CAPSLOCK), kWindow));
}

TEST_F(SdlInputTest, KeycodeTable) {
  struct Case {
    SDL_Keycode sym;
    Key key;
  };
  const Case cases[] = {
      {SDLK_a, Key::A},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Num0},
      {SDLK_9, Key::Num9},
      {SDLK_F1, Key::F1},
      {SDLK_F12, Key::F12},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_LEFT, Key::Left},
      {SDLK_DOWN, Key::Down},
      {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_F13, Key::Unknown},
      {SDLK_CAPSLOCK, Key::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlInput::keyFromSdlKeycode(c.sym), c.key) << c.sym;
}

TEST_F(SdlInputTest, LosingFocusReleasesWhatIsHeld) {
  SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), kWindow);
  SdlInput::feed(key(SDL_KEYDOWN, SDLK_w), kWindow);
  Input::beginFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(SdlInput::feed(focus, kWindow));
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_TRUE(Input::keyUp(Key::W));
  EXPECT_FALSE(Input::keyHeld(Key::W));
}

// Minimising or losing the focus is one edge a game pauses on; it ends the pointer capture and
// releases the mouse's buttons, whose releases the window will not see.
TEST_F(SdlInputTest, FocusLossAndMinimiseAreOneEdgeAndEndTheCapture) {
  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    Input::reset();
    SdlInput::feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), kWindow);
    Input::capturePointer(true);
    Input::beginFrame();
    EXPECT_FALSE(Input::focusLost());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    EXPECT_TRUE(SdlInput::feed(e, kWindow)) << int(event);
    SdlInput::feed(e, kWindow);  // minimised after losing the focus: still one edge
    EXPECT_TRUE(Input::focusLost()) << int(event);
    EXPECT_FALSE(Input::windowFocused());
    EXPECT_FALSE(Input::pointerCaptured());
    EXPECT_TRUE(Input::mouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(Input::mouseButtonHeld(MouseButton::Right));
    Input::beginFrame();
    EXPECT_FALSE(Input::focusLost());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SdlInput::feed(e, kWindow);
    EXPECT_TRUE(Input::windowFocused());
    EXPECT_FALSE(Input::focusLost());
  }
}

}  // namespace
}  // namespace eng
