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

// A pad with motors takes the rumble a shot asks for; one without (the fixture's) is left alone.
TEST_F(SdlGamepadsTest, RumbleReachesOnlyPadsWithMotors) {
  struct Motors {
    int calls = 0;
    Uint16 low = 0, high = 0;
  } motors;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.userdata = &motors;
  desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
    auto* m = static_cast<Motors*>(data);
    ++m->calls;
    m->low = low;
    m->high = high;
    return 0;
  };
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) GTEST_SKIP() << "no virtual joystick with motors: " << SDL_GetError();
  SDL_Joystick* second = SDL_JoystickOpen(index);
  ASSERT_NE(second, nullptr) << SDL_GetError();
  pump();
  ASSERT_EQ(pads_->count(), 2);

  pads_->rumble();
  EXPECT_EQ(motors.calls, 0) << "nothing was asked";
  Input::rumbleGamepads(0.5f, 0.2f);
  Input::rumbleGamepads(0.8f, 0.15f);  // the later request of a frame wins
  EXPECT_EQ(Input::gamepadRumbles(), 2);
  pads_->rumble();
  EXPECT_EQ(motors.calls, 1);
  EXPECT_EQ(motors.low, static_cast<Uint16>(0.8f * 0xFFFF));
  EXPECT_EQ(motors.high, motors.low);
  EXPECT_EQ(pads_->rumbled(), 1) << "the pad without motors is not counted";
  pads_->rumble();
  EXPECT_EQ(motors.calls, 1) << "a request is carried out once";

  SDL_JoystickClose(second);
  SDL_JoystickDetachVirtual(index);
  pump();
}

}  // namespace
}  // namespace eng
