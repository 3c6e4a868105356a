// Game controllers through SDL's game-controller API, with SDL's virtual joystick standing in for
// a pad: plugging in, the buttons and axes in Input's terms (y up, triggers 0..1), and unplugging
// releasing what the pad held.
#include "engine/input/sdl_gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace eng {
namespace {

class SdlGamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::reset();
    // The virtual pad needs no device or display; a machine without the driver skips.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no SDL game controllers: " << SDL_GetError();
    pads_ = std::make_unique<SdlGamepads>();
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    pump();
  }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    pump();
    pads_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::reset();
  }

  // One frame: what the pad changed reaches Input through the events.
  void pump() {
    Input::beginFrame();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads_ && pads_->feed(e);
  }

  std::unique_ptr<SdlGamepads> pads_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlGamepadsTest, PluggedInButtonsAxesAndUnplugged) {
  EXPECT_EQ(pads_->count(), 1);
  EXPECT_EQ(Input::gamepadCount(), 1);

  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // SDL: pushed up
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  EXPECT_TRUE(Input::gamepadButtonDown(GamepadButton::A));
  EXPECT_TRUE(Input::gamepadButtonHeld(GamepadButton::RightShoulder));
  EXPECT_FALSE(Input::gamepadButtonHeld(GamepadButton::B));
  EXPECT_FLOAT_EQ(Input::gamepadAxis(GamepadAxis::RightX), 1);
  EXPECT_FLOAT_EQ(Input::gamepadAxis(GamepadAxis::RightY), 1) << "y up";
  EXPECT_FLOAT_EQ(Input::gamepadAxis(GamepadAxis::RightTrigger), 1);

  pump();
  EXPECT_FALSE(Input::gamepadButtonDown(GamepadButton::A)) << "a press is an edge of one frame";
  EXPECT_TRUE(Input::gamepadButtonHeld(GamepadButton::A));

  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
  pump();
  EXPECT_TRUE(Input::gamepadButtonUp(GamepadButton::A));

  // Pulled out while the shoulder and the trigger are held: nothing stays held.
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(index_);
  index_ = -1;
  pump();
  EXPECT_EQ(Input::gamepadCount(), 0);
  EXPECT_FALSE(Input::gamepadButtonHeld(GamepadButton::RightShoulder));
  EXPECT_FLOAT_EQ(Input::gamepadAxis(GamepadAxis::RightTrigger), 0);
}

}  // namespace
}  // namespace eng
