#pragma once
// SdlGamepads: the game controllers SDL's game-controller API knows (its built-in mapping
// database plus $SDL_GAMECONTROLLERCONFIG, which SDL reads when the subsystem starts), opened as
// they are plugged in (SDL reports the ones already there as plugged in too) and closed as they
// go; their buttons and axes go to Input. Owned by the window platform; main thread only.
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class SdlGamepads {
 public:
  SdlGamepads();  // starts SDL's game-controller subsystem (one line if it cannot)
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // True when the event was a game controller's (and went to Input).
  bool feed(const SDL_Event& event);
  int count() const { return static_cast<int>(pads_.size()); }
  // Carries out the rumble Input was asked for on every pad that has motors.
  void rumble();
  // Rumbles carried out on a pad (one per pad per request).
  int rumbled() const { return rumbled_; }

 private:
  void releaseAll();
  bool started_ = false;
  int rumbled_ = 0;
  std::vector<_SDL_GameController*> pads_;
};

}  // namespace eng
