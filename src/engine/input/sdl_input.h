#pragma once
// The SDL side of input: turns the window's SDL events into Input's inject calls. Owned
// by nobody (stateless); the window build calls it for each event it polls, after
// Input::beginFrame(). SDL's window coordinates are top-left, y down; Input's are
// bottom-left, y up, in pixels, so the window size is needed for every event.
#include <cstdint>

#include "engine/input/key.h"

union SDL_Event;

namespace eng {

struct SdlWindowSize {
  int width = 0;  // in SDL's event units (window points)
  int height = 0;
  float pixelScale = 1;  // drawable pixels per window point (high-density displays)
};

class SdlInput {
 public:
  // True when the event was input and went to Input. Mouse events SDL makes up from
  // fingers (and fingers it makes up from the mouse) are dropped, so one tap is one press.
  // Only the left mouse button is the pointer; the right and middle ones, relative motion and
  // the wheel are read as the mouse. Losing focus or being minimised releases everything held
  // and reads as Input::focusLost().
  static bool feed(const SDL_Event& event, const SdlWindowSize& window);

  // An SDL key code (SDL_Keycode) as an engine key; Key::Unknown when not mapped.
  static Key keyFromSdlKeycode(std::int32_t keycode);

  // Window position (top-left, y down, points) to Input's pixels (bottom-left, y up). The
  // top row of pixels is height − 1, the bottom row 0.
  static void windowToPixels(float x, float y, const SdlWindowSize& window, float* outX, float* outY);
};

}  // namespace eng
