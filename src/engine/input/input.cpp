/*
 * Keeps input as levels that last (held) and edges that live until the next beginFrame(). The
 * inject functions compare each event with the held level to find the edges, so a repeated press
 * or release raises none. Mouse and fingers share one pointer through injectPress() and
 * injectRelease(), and primaryTouch_ records the finger that owns it. beginFrame() has to run
 * before the frame's events are injected, or it would wipe their edges before game code reads
 * them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

Touch* findTouch(std::vector<Touch>& touches, std::int64_t id) {
  // The result points into the vector, so it must not be used after a touch is added or erased.
  for (Touch& t : touches)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace

Touch Input::touch(int index) {
  if (index < 0 || index >= touchCount()) {
    log::error("Input::touch(", index, "): only ", touchCount(), " touches this frame");
    return Touch{};
  }
  return touches_[static_cast<std::size_t>(index)];
}

Input::KeyState& Input::keyState(Key key) {
  auto i = static_cast<std::size_t>(key);
  if (i >= keys_.size()) i = 0;  // Unknown: written freely, never meaningful
  return keys_[i];
}

bool Input::keyDown(Key key) { return key != Key::Unknown && keyState(key).down; }
bool Input::keyHeld(Key key) { return key != Key::Unknown && keyState(key).held; }
bool Input::keyUp(Key key) { return key != Key::Unknown && keyState(key).up; }

namespace {

std::size_t buttonIndex(MouseButton b) {
  const auto i = static_cast<std::size_t>(b);
  return i < static_cast<std::size_t>(MouseButton::Count) ? i : 0;
}

}  // namespace

bool Input::mouseButtonDown(MouseButton b) { return buttons_[buttonIndex(b)].down; }
bool Input::mouseButtonHeld(MouseButton b) { return buttons_[buttonIndex(b)].held; }
bool Input::mouseButtonUp(MouseButton b) { return buttons_[buttonIndex(b)].up; }

void Input::injectMouseButton(MouseButton button, bool down) {
  if (button == MouseButton::Count) return;
  KeyState& k = buttons_[buttonIndex(button)];
  // Press and release edges are independent: a click that starts and ends within one frame leaves
  // down and up both true and held false.
  if (down && !k.held) k.down = true;
  if (!down && k.held) k.up = true;
  k.held = down;
  // The left button is also the pointer, except while captured: then it belongs to the aim
  // and the UI under the hidden cursor must not take it as a click.
  if (button != MouseButton::Left || captured_) return;
  if (down)
    injectPress(pointerPosition_.x, pointerPosition_.y);
  else
    injectRelease(pointerPosition_.x, pointerPosition_.y);
}

// A pointer held by a finger is left alone, since touches go on driving it during a capture.
// Asking again while already captured releases nothing.
void Input::capturePointer(bool on) {
  // A press made before the capture ends now; its release would no longer reach the pointer.
  if (on && !captured_ && pointerHeld_ && !primaryTouch_) injectRelease(pointerPosition_.x, pointerPosition_.y);
  captured_ = on;
}

bool Input::gamepadButtonDown(GamepadButton b) {
  return b < GamepadButton::Count && padButtons_[static_cast<std::size_t>(b)].down;
}
bool Input::gamepadButtonHeld(GamepadButton b) {
  return b < GamepadButton::Count && padButtons_[static_cast<std::size_t>(b)].held;
}
bool Input::gamepadButtonUp(GamepadButton b) {
  return b < GamepadButton::Count && padButtons_[static_cast<std::size_t>(b)].up;
}
float Input::gamepadAxis(GamepadAxis a) { return a < GamepadAxis::Count ? padAxes_[static_cast<std::size_t>(a)] : 0; }

void Input::injectGamepadButton(GamepadButton button, bool down) {
  if (button >= GamepadButton::Count) return;
  KeyState& k = padButtons_[static_cast<std::size_t>(button)];
  if (down && !k.held) k.down = true;
  if (!down && k.held) k.up = true;
  k.held = down;
}

void Input::injectGamepadAxis(GamepadAxis axis, float value) {
  if (axis >= GamepadAxis::Count) return;
  // Triggers have no negative side: -0.3 becomes 0 on a trigger but stays -0.3 on a stick, and 1.2
  // becomes 1 on both.
  const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  padAxes_[static_cast<std::size_t>(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

// Adds up, as several motion events can arrive in one frame: 3 and then -1 read as 2.
void Input::injectMouseMotion(float dx, float dy) { mouseMotion_ += glm::vec2(dx, dy); }

void Input::injectWheel(float notches) { wheel_ += notches; }

void Input::injectFocus(bool focused) {
  if (!focused) {
    // The edge is raised only on the change from focused to unfocused, so a second loss report in
    // a later frame does not repeat it.
    if (focused_) focusLost_ = true;
    releaseAll();
    captured_ = false;
  }
  focused_ = focused;
}

// Clears only edges and per-frame sums. Held levels, stick and trigger values and the pointer
// position carry over, because they change only when an event says so.
void Input::beginFrame() {
  pointerDown_ = false;
  pointerUp_ = false;
  mouseMotion_ = {0, 0};
  wheel_ = 0;
  focusLost_ = false;
  for (KeyState& b : buttons_) b.down = b.up = false;
  for (KeyState& b : padButtons_) b.down = b.up = false;
  // Ended touches stay readable for the frame they ended in and go here. The others become
  // Stationary, which is what a finger without events this frame should read as.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  for (KeyState& k : keys_) k.down = k.up = false;
}

void Input::injectPress(float x, float y) {
  pointerPosition_ = {x, y};
  if (pointerHeld_) return;
  pointerHeld_ = true;
  pointerDown_ = true;
  // A press counts as the mouse's until told otherwise; injectTouch() therefore sets primaryTouch_
  // after calling injectPress(), not before.
  primaryTouch_.reset();
}

void Input::injectMove(float x, float y) { pointerPosition_ = {x, y}; }

void Input::injectRelease(float x, float y) {
  if (primaryTouch_) return;  // the finger owns the pointer; its own end releases it
  pointerPosition_ = {x, y};
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  pointerUp_ = true;
}

void Input::injectKey(Key key, bool down) {
  if (key == Key::Unknown || key == Key::Count) return;
  KeyState& k = keyState(key);
  if (down && !k.held) k.down = true;
  if (!down && k.held) k.up = true;
  k.held = down;
}

void Input::injectTouch(std::int64_t id, TouchPhase phase, float x, float y) {
  const glm::vec2 at{x, y};
  Touch* t = findTouch(touches_, id);
  switch (phase) {
    case TouchPhase::Began:
      if (!t) {
        touches_.push_back(Touch{id, TouchPhase::Began, at});
      } else {
        // Lifted and put down again within one frame, or a repeated begin: one touch.
        t->phase = t->phase == TouchPhase::Ended ? TouchPhase::Began : t->phase;
        t->position = at;
      }
      // Only a finger that lands while the pointer is up takes it. With finger 1 down, then 2
      // down, then 1 up, the pointer is released and finger 2 does not inherit it.
      if (!pointerHeld_) {
        injectPress(x, y);
        primaryTouch_ = id;
      }
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!t || t->phase == TouchPhase::Ended) return;  // began before a reset: not ours
      t->position = at;
      // A touch that began this frame keeps Began even if it also moves, so readers do not miss
      // its start; only its position is updated.
      if (phase == TouchPhase::Moved && t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      if (primaryTouch_ == id) pointerPosition_ = at;
      return;
    case TouchPhase::Ended:
      if (!t) return;
      t->phase = TouchPhase::Ended;
      t->position = at;
      if (primaryTouch_ == id) {
        // Ownership is dropped first, because injectRelease() ignores releases while a finger owns
        // the pointer.
        primaryTouch_.reset();
        injectRelease(x, y);
      }
      return;
  }
}

void Input::releaseAll() {
  if (pointerHeld_) {
    // Without this, a pointer held by a finger would stay held, as injectRelease() would return
    // early.
    primaryTouch_.reset();
    injectRelease(pointerPosition_.x, pointerPosition_.y);
  }
  for (Touch& t : touches_) t.phase = TouchPhase::Ended;
  const auto release = [](KeyState& k) {
    if (k.held) k.up = true;
    k.held = false;
  };
  for (KeyState& k : keys_) release(k);
  for (KeyState& b : buttons_) release(b);
  for (KeyState& b : padButtons_) release(b);
  padAxes_.fill(0);
}

void Input::rumbleGamepads(float strength, float seconds) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(strength > 0) || !(seconds > 0)) return;
  ++rumbleRequests_;
  // There is one slot, so a later request replaces one not yet taken, though both are counted.
  // Strength 2 for 0.5 s is stored as (1, 0.5).
  rumble_ = glm::vec2(std::min(strength, 1.0f), seconds);
}

std::optional<glm::vec2> Input::takeRumble() { return std::exchange(rumble_, std::nullopt); }

// Unlike releaseAll(), this raises no release edges: touches vanish without an Ended phase, and
// later moves or ends for those fingers are ignored by injectTouch().
void Input::reset() {
  pointerDown_ = pointerHeld_ = pointerUp_ = false;
  pointerPosition_ = {0, 0};
  primaryTouch_.reset();
  touches_.clear();
  for (KeyState& k : keys_) k = KeyState{};
  for (KeyState& b : buttons_) b = KeyState{};
  for (KeyState& b : padButtons_) b = KeyState{};
  padAxes_.fill(0);
  gamepads_ = 0;
  rumbleRequests_ = 0;
  rumble_.reset();
  mouseMotion_ = {0, 0};
  wheel_ = 0;
  focused_ = true;
  focusLost_ = false;
  captured_ = false;
}

}  // namespace eng
