#pragma once
// Pointer, touch and key state for the current frame. Class-wide, main thread only.
// Frame protocol (the app's loop): beginFrame() drops last frame's edges, then the
// platform layer (sdl_input.h) or a script feeds this frame's events through inject*.
// Game code then reads the state for the rest of the frame.
//
// Positions are in pixels with the origin at the bottom-left, y up. The primary pointer
// is the mouse or the first finger down; its presses and releases are edges that survive
// within one frame, so a tap that starts and ends between two frames still reads as
// pointerDown() and pointerUp() in that frame.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/input/key.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  std::int64_t id = -1;
  TouchPhase phase = TouchPhase::Ended;
  glm::vec2 position{0, 0};
};

class Input {
 public:
  // --- Reading (game code) ---
  static bool pointerDown() { return pointerDown_; }  // pressed this frame
  static bool pointerHeld() { return pointerHeld_; }  // down now
  static bool pointerUp() { return pointerUp_; }      // released this frame
  static glm::vec2 pointerPosition() { return pointerPosition_; }

  // Fingers on the screen this frame, including those that ended this frame.
  static int touchCount() { return static_cast<int>(touches_.size()); }
  // Out of range logs one line and gives an ended touch with id -1.
  static Touch touch(int index);

  static bool keyDown(Key key);  // went down this frame
  static bool keyHeld(Key key);  // down now
  static bool keyUp(Key key);    // went up this frame

  // --- Feeding (app loop, platform layer, scripts, tests) ---
  static void beginFrame();

  // The mouse button (or a script's pointer). A press while the pointer is held and a
  // release while it is up (or held by a finger) only move it.
  static void injectPress(float x, float y);
  static void injectMove(float x, float y);
  static void injectRelease(float x, float y);

  // Key repeats (down while already held) are not new presses.
  static void injectKey(Key key, bool down);

  // A finger. The first finger down while none is held also drives the primary pointer.
  static void injectTouch(std::int64_t id, TouchPhase phase, float x, float y);

  // Everything held is released, with the edges this frame (the window lost focus and
  // will not send the releases).
  static void releaseAll();

  // Empty state (tests, a fresh app).
  static void reset();

 private:
  // Value-initialised to all false (keys_{} and KeyState{}).
  struct KeyState {
    bool held;
    bool down;
    bool up;
  };

  static KeyState& keyState(Key key);

  static inline bool pointerDown_ = false;
  static inline bool pointerHeld_ = false;
  static inline bool pointerUp_ = false;
  static inline glm::vec2 pointerPosition_{0, 0};
  // The finger driving the primary pointer while it is held; none for the mouse.
  static inline std::optional<std::int64_t> primaryTouch_;
  static inline std::vector<Touch> touches_;
  static inline std::array<KeyState, kKeyCount> keys_{};
};

}  // namespace eng
