#pragma once
// VirtualGamepad: a game controller made by SDL's virtual joystick API, with motors, that
// scripts plug in, press and pull out in a window run. It goes through everything a real pad
// goes through (SDL's events, SdlGamepads, Input), so a test can play with a pad on a machine
// that has none. The window platform registers the "vpad" script step:
//   {"do": "vpad", "plug": true|false}
//   {"do": "vpad", "button": "a", "state": "down"|"up"}      (names as for "pad_button")
//   {"do": "vpad", "axis": "left_trigger", "value": 1}      (Input's terms: y up, triggers 0..1)
// Main thread only; needs SDL's game-controller subsystem started (SdlGamepads does).
#include <string>

#include <nlohmann/json_fwd.hpp>

struct _SDL_Joystick;

namespace eng {

class VirtualGamepad {
 public:
  VirtualGamepad() = default;
  ~VirtualGamepad() { unplug(); }
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool plug(std::string& error);
  void unplug();
  bool plugged() const { return joystick_ != nullptr; }
  // Rumbles the game asked of this pad.
  int rumbles() const { return rumbles_; }

  // The "vpad" script step on this pad.
  bool runStep(const nlohmann::json& step, std::string& error);

 private:
  int index_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
  int rumbles_ = 0;
};

}  // namespace eng
