/*
 * Sorts one SDL event by its type and passes it on as Input inject calls, answering whether it was
 * taken. Mouse positions are turned into bottom-left pixels by the pixel scale, finger positions
 * by the whole drawable size, and key codes go through a fixed mapping. Window events matter only
 * for focus. Nothing is kept between calls, so the caller must pass the window size that fits the
 * event.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace eng {
namespace {

float pixelWidth(const SdlWindowSize& w) { return static_cast<float>(w.width) * w.pixelScale; }
float pixelHeight(const SdlWindowSize& w) { return static_cast<float>(w.height) * w.pixelScale; }

// Finger positions come normalised 0..1 over the window.
void fingerToPixels(float fx, float fy, const SdlWindowSize& window, float* outX, float* outY) {
  *outX = fx * (pixelWidth(window) - 1);
  *outY = (1 - fy) * (pixelHeight(window) - 1);
}

bool feedFinger(const SDL_TouchFingerEvent& f, TouchPhase phase, const SdlWindowSize& window) {
  if (f.touchId == SDL_MOUSE_TOUCHID) return false;
  float x, y;
  // In an 800 by 600 window at scale 1, a finger at 0.5, 0 lands on x 399.5, y 599.
  fingerToPixels(f.x, f.y, window, &x, &y);
  Input::injectTouch(static_cast<std::int64_t>(f.fingerId), phase, x, y);
  return true;
}

}  // namespace

// With a height of 600 points at scale 2, y 0 gives 1199 and y 599 gives 1. The result is not
// clamped, so a position outside the window stays outside.
void SdlInput::windowToPixels(float x, float y, const SdlWindowSize& window, float* outX, float* outY) {
  *outX = x * window.pixelScale;
  *outY = (pixelHeight(window) - 1) - y * window.pixelScale;
}

bool SdlInput::feed(const SDL_Event& e, const SdlWindowSize& window) {
  float x, y;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
        Input::injectMouseButton(e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right : MouseButton::Middle, down);
        return true;
      }
      // Further buttons are reported as not taken, so the caller may still use the event.
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), window, &x, &y);
      // The position goes in before the button, so the press lands where the event says and not
      // where the last motion ended. While the pointer is captured only the button is sent.
      if (!Input::pointerCaptured()) Input::injectMove(x, y);
      Input::injectMouseButton(MouseButton::Left, down);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      // Relative motion is in window points, y down; Input's pixels run y up.
      Input::injectMouseMotion(static_cast<float>(e.motion.xrel) * window.pixelScale,
                               -static_cast<float>(e.motion.yrel) * window.pixelScale);
      // The relative motion has gone in by now; only the absolute position is held back during
      // capture.
      if (Input::pointerCaptured()) return true;
      windowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), window, &x, &y);
      Input::injectMove(x, y);
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      const float notches = static_cast<float>(e.wheel.y);
      // SDL turns the sign round when the direction is flipped, so a y of -1 is injected as 1.
      Input::injectWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      return true;
    }
    case SDL_FINGERDOWN:
      return feedFinger(e.tfinger, TouchPhase::Began, window);
    case SDL_FINGERMOTION:
      return feedFinger(e.tfinger, TouchPhase::Moved, window);
    case SDL_FINGERUP:
      return feedFinger(e.tfinger, TouchPhase::Ended, window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key keeps sending down events. They count as handled but are not injected, so one
      // hold is one press.
      if (e.key.repeat) return true;
      const Key key = keyFromSdlKeycode(e.key.keysym.sym);
      if (key == Key::Unknown) return false;
      Input::injectKey(key, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Input::injectFocus(false);
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Input::injectFocus(true);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

// The three range checks rely on Key listing its letters, digits and F keys in SDL's order without
// gaps: SDLK_c is two past SDLK_a, so it becomes Key::A + 2. Key codes follow the keyboard layout,
// not the physical position of the key.
Key SdlInput::keyFromSdlKeycode(std::int32_t keycode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
  if (keycode >= SDLK_0 && keycode <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
  switch (keycode) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    // The keypad's Enter reads as Return, while the keypad digits have codes of their own and end
    // up as Key::Unknown.
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_MINUS:
      return Key::Minus;
    case SDLK_EQUALS:
      return Key::Equals;
    case SDLK_COMMA:
      return Key::Comma;
    case SDLK_PERIOD:
      return Key::Period;
    case SDLK_SLASH:
      return Key::Slash;
    case SDLK_BACKQUOTE:
      return Key::Backquote;
    default:
      return Key::Unknown;
  }
}

}  // namespace eng
