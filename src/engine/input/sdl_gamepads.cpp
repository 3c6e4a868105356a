/*
 * Turns SDL controller events into Input calls and plays the rumble requested there. feed() opens
 * and closes pads as they come and go and forwards buttons and axes without telling pads apart, so
 * all pads share one state in Input. It returns true for the event types it handles, even when it
 * drops the content, and false for others. pads_ holds the open handles, which are closed on
 * removal or in the destructor.
 */
#include "engine/input/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace eng {
namespace {

// Indexed by SDL's button number, so 6 gives Start. Count marks a button with no counterpart here,
// which feed() drops; numbers past the table are dropped as well.
constexpr GamepadButton kButtons[] = {
    GamepadButton::A,           GamepadButton::B,           GamepadButton::X,
    GamepadButton::Y,           GamepadButton::Back,        GamepadButton::Count,  // guide: the system's
    GamepadButton::Start,       GamepadButton::Count,       GamepadButton::Count,  // stick presses
    GamepadButton::LeftShoulder, GamepadButton::RightShoulder, GamepadButton::DPadUp,
    GamepadButton::DPadDown,    GamepadButton::DPadLeft,    GamepadButton::DPadRight,
};
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14, "kButtons follows SDL_GameControllerButton");

// The instance id stays with a pad while it is connected, unlike the device index, which can shift
// as others come and go.
SDL_JoystickID instanceOf(SDL_GameController* pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

}  // namespace

SdlGamepads::SdlGamepads() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) log::error("no game controllers: ", SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
  // The pads are closed while the subsystem is still running, before it is shut down below.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  releaseAll();
  Input::setGamepadCount(0);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Goes through the normal inject calls, so held buttons get their release edge. Input keeps one
// merged state, so this clears what was held on any pad.
void SdlGamepads::releaseAll() {
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
    Input::injectGamepadButton(static_cast<GamepadButton>(b), false);
  for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
    Input::injectGamepadAxis(static_cast<GamepadAxis>(a), 0);
}

void SdlGamepads::rumble() {
  // Taking the request clears it, so it is used up even when no pad can play it.
  const auto request = Input::takeRumble();
  if (!request) return;
  // Input has capped strength at 1, so the product fits 16 bits: 0.5 gives 32767. Seconds are
  // rounded to the nearest millisecond.
  const auto strength = static_cast<Uint16>(request->x * 0xFFFF);
  const auto ms = static_cast<Uint32>(request->y * 1000.0f + 0.5f);
  // Counts pads that accepted the rumble, not requests: one request played on two pads adds 2.
  for (SDL_GameController* pad : pads_)
    if (SDL_GameControllerHasRumble(pad) && SDL_GameControllerRumble(pad, strength, strength, ms) == 0) ++rumbled_;
}

bool SdlGamepads::feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device, which is a device index, as the open call expects; for a removed one
      // it is an instance id.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        log::error("game controller ", e.cdevice.which, " cannot be opened: ", SDL_GetError());
        return true;
      }
      const bool known = std::any_of(pads_.begin(), pads_.end(),
                                     [&](SDL_GameController* p) { return instanceOf(p) == instanceOf(pad); });
      if (known) {
        SDL_GameControllerClose(pad);  // the open above took a second reference
      } else {
        pads_.push_back(pad);
        log::info("game controller: ", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
      }
      Input::setGamepadCount(count());
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto gone = std::find_if(pads_.begin(), pads_.end(),
                                     [&](SDL_GameController* p) { return instanceOf(p) == e.cdevice.which; });
      if (gone != pads_.end()) {
        SDL_GameControllerClose(*gone);
        pads_.erase(gone);
        // Its releases will not come.
        releaseAll();
      }
      Input::setGamepadCount(count());
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (e.cbutton.button >= std::size(kButtons)) return true;
      const GamepadButton b = kButtons[e.cbutton.button];
      if (b != GamepadButton::Count) Input::injectGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's range is lopsided, -32768 to 32767, so the lowest value divides to slightly under -1
      // and is raised to -1.
      const float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: Input::injectGamepadAxis(GamepadAxis::LeftX, v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: Input::injectGamepadAxis(GamepadAxis::LeftY, -v); break;  // y up
        case SDL_CONTROLLER_AXIS_RIGHTX: Input::injectGamepadAxis(GamepadAxis::RightX, v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: Input::injectGamepadAxis(GamepadAxis::RightY, -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Input::injectGamepadAxis(GamepadAxis::LeftTrigger, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Input::injectGamepadAxis(GamepadAxis::RightTrigger, v); break;
        default: break;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace eng
