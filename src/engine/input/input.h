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

// The mouse's buttons beside the pointer: Left is also the primary pointer (pointerDown...).
enum class MouseButton { Left, Right, Middle, Count };

// A game controller in SDL's standard layout (A at the bottom of the four face buttons).
enum class GamepadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count };
// Sticks in [-1, 1] (x right, y up), triggers in [0, 1].
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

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

  static bool mouseButtonDown(MouseButton button);  // pressed this frame
  static bool mouseButtonHeld(MouseButton button);
  static bool mouseButtonUp(MouseButton button);  // released this frame
  // Raw relative motion of the mouse this frame, in pixels (x right, y up); it keeps coming
  // while the pointer is captured, when the cursor itself stands still.
  static glm::vec2 mouseMotion() { return mouseMotion_; }
  // Wheel notches this frame; positive turned away from the player.
  static float wheel() { return wheel_; }

  // The game controllers' buttons and axes, merged over every pad connected.
  static bool gamepadButtonDown(GamepadButton button);
  static bool gamepadButtonHeld(GamepadButton button);
  static bool gamepadButtonUp(GamepadButton button);
  static float gamepadAxis(GamepadAxis axis);
  static int gamepadCount() { return gamepads_; }
  // Asks every connected pad that has motors to rumble (strength 0..1, for `seconds`); the
  // platform layer carries it out at its next event pump. Counts the requests.
  static void rumbleGamepads(float strength, float seconds);
  static int gamepadRumbles() { return rumbleRequests_; }

  // The window has the keyboard focus and is not minimised. focusLost() is the edge: it lost
  // either this frame (a game pauses on it).
  static bool windowFocused() { return focused_; }
  static bool focusLost() { return focusLost_; }

  // The game asks for the pointer to be captured (hidden, held in the window, only relative
  // motion reported) while the mouse aims; the window platform applies it. While captured the
  // left button and mouse motion do not drive the pointer (the UI sees no click under the
  // hidden cursor); a mouse press held when the capture begins is released. Losing the focus
  // ends a capture.
  static void capturePointer(bool on);
  static bool pointerCaptured() { return captured_; }

  // --- Feeding (app loop, platform layer, scripts, tests) ---
  static void beginFrame();

  static void injectGamepadButton(GamepadButton button, bool down);
  static void injectGamepadAxis(GamepadAxis axis, float value);
  static void setGamepadCount(int count) { gamepads_ = count; }
  // The rumble asked for and not yet carried out (strength, seconds); taking it clears it.
  static std::optional<glm::vec2> takeRumble();

  // The left button also presses and releases the pointer at its position (not while captured).
  static void injectMouseButton(MouseButton button, bool down);
  static void injectMouseMotion(float dx, float dy);
  static void injectWheel(float notches);
  // Focus lost (or minimised) releases everything held and the capture, as the releases
  // will not come.
  static void injectFocus(bool focused);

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
  static inline std::array<KeyState, static_cast<int>(MouseButton::Count)> buttons_{};
  static inline std::array<KeyState, static_cast<int>(GamepadButton::Count)> padButtons_{};
  static inline std::array<float, static_cast<int>(GamepadAxis::Count)> padAxes_{};
  static inline int gamepads_ = 0;
  static inline int rumbleRequests_ = 0;
  static inline std::optional<glm::vec2> rumble_;
  static inline glm::vec2 mouseMotion_{0, 0};
  static inline float wheel_ = 0;
  static inline bool focused_ = true;
  static inline bool focusLost_ = false;
  static inline bool captured_ = false;
};

}  // namespace eng
