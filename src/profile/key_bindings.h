#pragma once
// KeyBindings: which keys and mouse buttons do what in the mouse-and-keyboard scheme. Every
// action has two slots; each input does one action at most (binding it elsewhere takes it
// off where it was). Stored per action as "Desktop_Keys_" + the action's name, the slots'
// input names joined by a comma ("mouse_right,e"; an empty slot is empty text). A stored
// value naming an unknown input is logged and the action keeps its defaults. Escape always
// goes back as well and the wheel always zooms, whatever is bound.
#include <array>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/input/key.h"

namespace farshot {

enum class DesktopAction { Aim, Fire, ZoomIn, ZoomOut, Pause, ClearWind, MaxZoom, ScoreBonus, Count };
inline constexpr int kDesktopActionCount = static_cast<int>(DesktopAction::Count);

// A key or a mouse button, or nothing.
struct InputBinding {
  enum class Kind { None, Key, Mouse };
  Kind kind = Kind::None;
  eng::Key key = eng::Key::Unknown;
  eng::MouseButton button = eng::MouseButton::Left;

  static InputBinding ofKey(eng::Key k) { return {Kind::Key, k, eng::MouseButton::Left}; }
  static InputBinding ofMouse(eng::MouseButton b) { return {Kind::Mouse, eng::Key::Unknown, b}; }
  // "mouse_left", "mouse_right", "mouse_middle" or a key's name; "" is None. False for a name
  // that is none of these.
  static bool parse(std::string_view name, InputBinding& out);
  std::string name() const;
  // What Settings shows: "Right button", "E", "Space", "-" for none.
  std::string label() const;

  bool down() const;
  bool held() const;
  bool up() const;
  bool operator==(const InputBinding&) const = default;
};

class KeyBindings {
 public:
  static constexpr int kSlots = 2;
  using Slots = std::array<InputBinding, kSlots>;

  // "Aim", "Fire", "ZoomIn", "ZoomOut", "Pause", "ClearWind", "MaxZoom", "ScoreBonus".
  static std::string_view actionName(DesktopAction action);

  static KeyBindings Defaults();
  static KeyBindings Load();
  // Back to the defaults: the stored bindings are removed.
  static void RestoreDefaults();

  const Slots& of(DesktopAction action) const { return slots_[static_cast<int>(action)]; }
  // Puts `input` into the action's slot and stores every action it changed.
  void bind(DesktopAction action, int slot, InputBinding input);

  bool down(DesktopAction action) const;
  bool held(DesktopAction action) const;
  bool up(DesktopAction action) const;
  // The action's slots include this mouse button.
  bool usesMouse(DesktopAction action, eng::MouseButton button) const;

 private:
  void store(DesktopAction action) const;
  std::array<Slots, kDesktopActionCount> slots_{};
};

}  // namespace farshot
