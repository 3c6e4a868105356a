/*
 * Attaches a virtual joystick to SDL, sets its buttons and axes from JSON script steps and
 * detaches it again. A step is tried as a plug, then as a button, then as an axis, and the last
 * two need the pad plugged in. Rumble comes back through a callback that counts straight into the
 * object, so the object must outlive the attached device. Failures return false with the reason in
 * the error string.
 */
#include "engine/input/virtual_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

constexpr std::pair<const char*, SDL_GameControllerButton> kButtons[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"left_shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"right_shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"dpad_up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpad_down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpad_left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpad_right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
constexpr std::pair<const char*, SDL_GameControllerAxis> kAxes[] = {
    {"left_x", SDL_CONTROLLER_AXIS_LEFTX},           {"left_y", SDL_CONTROLLER_AXIS_LEFTY},
    {"right_x", SDL_CONTROLLER_AXIS_RIGHTX},         {"right_y", SDL_CONTROLLER_AXIS_RIGHTY},
    {"left_trigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT}, {"right_trigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

// SDL hands back the userdata given in plug(), which is the address of rumbles_. A request of 0, 0
// stops the motors and is not counted; 0, 1 adds one. Returning 0 tells SDL that the request
// worked.
int SDLCALL onRumble(void* self, Uint16 low, Uint16 high) {
  if (low || high) ++*static_cast<int*>(self);
  return 0;
}

}  // namespace

bool VirtualGamepad::plug(std::string& error) {
  if (plugged()) return true;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Declaring SDL's full sets of axes and buttons lets the enum values in kButtons and kAxes serve
  // directly as the joystick's own numbers in runStep().
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "virtual pad";
  desc.userdata = &rumbles_;
  desc.Rumble = onRumble;
  index_ = SDL_JoystickAttachVirtualEx(&desc);
  if (index_ < 0) {
    error = std::string("no virtual pad: ") + SDL_GetError();
    return false;
  }
  joystick_ = SDL_JoystickOpen(index_);
  if (!joystick_) {
    error = std::string("the virtual pad did not open: ") + SDL_GetError();
    // The device is attached by now even though it did not open; without this it would stay in
    // SDL's list with no handle to remove it by.
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    return false;
  }
  return true;
}

void VirtualGamepad::unplug() {
  if (!joystick_) return;
  // The device index may have moved while other pads came and went: find ours by its id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  // The id has to be read before this call, since the handle is gone afterwards.
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  index_ = -1;
}

bool VirtualGamepad::runStep(const nlohmann::json& step, std::string& error) {
  if (step.contains("plug")) {
    if (!step["plug"].is_boolean()) {
      error = "\"plug\" needs true or false";
      return false;
    }
    // A step with "plug" does nothing else, and plugging in twice or pulling out an absent pad
    // counts as success.
    if (step["plug"].get<bool>()) return plug(error);
    unplug();
    return true;
  }
  if (!plugged()) {
    error = "the virtual pad is not plugged in (a {\"plug\": true} step first)";
    return false;
  }
  if (step.contains("button")) {
    const std::string name = step.value("button", "");
    const auto* found = std::find_if(std::begin(kButtons), std::end(kButtons), [&](const auto& n) { return name == n.first; });
    if (found == std::end(kButtons)) {
      error = "unknown pad button \"" + name + "\"";
      return false;
    }
    // Only "up" releases; a missing state presses.
    const bool down = step.value("state", "down") != "up";
    if (SDL_JoystickSetVirtualButton(joystick_, found->second, down ? 1 : 0) != 0) {
      error = SDL_GetError();
      return false;
    }
    return true;
  }
  const std::string name = step.value("axis", "");
  const auto* found = std::find_if(std::begin(kAxes), std::end(kAxes), [&](const auto& n) { return name == n.first; });
  if (found == std::end(kAxes) || !step.contains("value") || !step["value"].is_number()) {
    error = "needs a \"plug\", a \"button\" or an \"axis\" with a number \"value\"";
    return false;
  }
  float v = std::clamp(step["value"].get<float>(), -1.0f, 1.0f);
  const bool trigger =
      found->second == SDL_CONTROLLER_AXIS_TRIGGERLEFT || found->second == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // SDL's sticks point down for positive y; Input's point up. A trigger's raw axis spans the
  // whole range, which SDL maps onto 0..1.
  if (found->second == SDL_CONTROLLER_AXIS_LEFTY || found->second == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
  // A trigger at 0 gives -32768 and at 1 gives 32767, with negative values counted as 0. A stick
  // spans -32767 to 32767, so left_y at 1, negated above, is sent as -32767.
  const auto raw = trigger ? static_cast<Sint16>(std::lround(std::max(v, 0.0f) * 65535.0f - 32768.0f))
                           : static_cast<Sint16>(std::lround(v * 32767.0f));
  if (SDL_JoystickSetVirtualAxis(joystick_, found->second, raw) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace eng
