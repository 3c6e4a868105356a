/*
 * Turns presses of keys and mouse buttons into game actions and keeps the player's choices between
 * runs. Load() starts from Defaults() and replaces the slots of each action that has a readable
 * stored text; bind() changes slots in memory and writes the affected actions back through
 * store(). InputBinding::name() and parse() are the two directions of the stored form, while
 * label() is for display only. The queries down(), held() and up() ask both slots of an action.
 */
#include "profile/key_bindings.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"

namespace farshot {
namespace {

constexpr std::string_view kKeyPrefix = "Desktop_Keys_";

// Indexed by the DesktopAction value, so the order must follow the enumeration. The names are also
// part of the store keys ("Desktop_Keys_Aim"): renaming one leaves the player's stored binding
// unread.
constexpr std::array<std::string_view, kDesktopActionCount> kActionNames = {
    "Aim", "Fire", "ZoomIn", "ZoomOut", "Pause", "ClearWind", "MaxZoom", "ScoreBonus"};

struct MouseName {
  eng::MouseButton button;
  std::string_view name, label;
};
// The name goes into the store and must stay stable; the label is only shown and may change
// freely.
constexpr MouseName kMouseNames[] = {{eng::MouseButton::Left, "mouse_left", "Left button"},
                                     {eng::MouseButton::Right, "mouse_right", "Right button"},
                                     {eng::MouseButton::Middle, "mouse_middle", "Middle button"}};

std::string storeKey(DesktopAction a) { return std::string(kKeyPrefix) + std::string(KeyBindings::actionName(a)); }

}  // namespace

// On failure `out` is left untouched. An empty name succeeds, because an empty slot is a valid
// stored value.
bool InputBinding::parse(std::string_view name, InputBinding& out) {
  if (name.empty()) {
    out = {};
    return true;
  }
  for (const MouseName& m : kMouseNames)
    if (name == m.name) {
      out = ofMouse(m.button);
      return true;
    }
  if (const auto key = eng::keyFromName(name)) {
    out = ofKey(*key);
    return true;
  }
  return false;
}

// The inverse of parse(): an empty binding gives "", which parse() reads back as an empty slot.
std::string InputBinding::name() const {
  switch (kind) {
    case Kind::None: return "";
    case Kind::Key: return std::string(eng::keyName(key));
    case Kind::Mouse:
      for (const MouseName& m : kMouseNames)
        if (m.button == button) return std::string(m.name);
  }
  return "";
}

std::string InputBinding::label() const {
  if (kind == Kind::None) return "-";
  if (kind == Kind::Mouse)
    for (const MouseName& m : kMouseNames)
      if (m.button == button) return std::string(m.label);
  switch (key) {
    case eng::Key::Escape: return "Esc";
    case eng::Key::PageUp: return "Page Up";
    case eng::Key::PageDown: return "Page Down";
    case eng::Key::LeftShift: return "Left Shift";
    case eng::Key::RightShift: return "Right Shift";
    case eng::Key::LeftControl: return "Left Ctrl";
    case eng::Key::RightControl: return "Right Ctrl";
    case eng::Key::LeftAlt: return "Left Alt";
    case eng::Key::RightAlt: return "Right Alt";
    case eng::Key::Minus: return "-";
    case eng::Key::Equals: return "=";
    case eng::Key::Comma: return ",";
    case eng::Key::Period: return ".";
    case eng::Key::Slash: return "/";
    case eng::Key::Backquote: return "`";
    default: break;
  }
  std::string text(eng::keyName(key));
  // Letters and function keys in capitals, as printed on the key; named keys capitalised.
  if (text.size() == 1 || (text[0] == 'f' && text.size() <= 3 && std::isdigit(static_cast<unsigned char>(text[1])))) {
    // "f12" has three characters and a digit second, so it becomes "F12"; a longer name such as
    // "space" only gets its first letter raised. The cast to unsigned char is needed because
    // toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  } else if (!text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
  return text;
}

bool InputBinding::down() const {
  if (kind == Kind::Key) return eng::Input::keyDown(key);
  return kind == Kind::Mouse && eng::Input::mouseButtonDown(button);
}
bool InputBinding::held() const {
  if (kind == Kind::Key) return eng::Input::keyHeld(key);
  return kind == Kind::Mouse && eng::Input::mouseButtonHeld(button);
}
bool InputBinding::up() const {
  if (kind == Kind::Key) return eng::Input::keyUp(key);
  return kind == Kind::Mouse && eng::Input::mouseButtonUp(button);
}

// The unsigned cast turns a negative value into a huge index, so one comparison covers both ends;
// Count gives an empty name too.
std::string_view KeyBindings::actionName(DesktopAction action) {
  const auto i = static_cast<std::size_t>(action);
  return i < kActionNames.size() ? kActionNames[i] : std::string_view{};
}

// No input appears twice here, which keeps the rule of one action per input that bind() maintains
// later.
KeyBindings KeyBindings::Defaults() {
  using eng::Key;
  using B = InputBinding;
  KeyBindings k;
  k.slots_[static_cast<int>(DesktopAction::Aim)] = {B::ofMouse(eng::MouseButton::Right), B::ofKey(Key::E)};
  k.slots_[static_cast<int>(DesktopAction::Fire)] = {B::ofMouse(eng::MouseButton::Left), B::ofKey(Key::Space)};
  k.slots_[static_cast<int>(DesktopAction::ZoomIn)] = {B::ofKey(Key::Equals), B::ofKey(Key::Up)};
  k.slots_[static_cast<int>(DesktopAction::ZoomOut)] = {B::ofKey(Key::Minus), B::ofKey(Key::Down)};
  k.slots_[static_cast<int>(DesktopAction::Pause)] = {B::ofKey(Key::Escape), B::ofKey(Key::P)};
  k.slots_[static_cast<int>(DesktopAction::ClearWind)] = {B::ofKey(Key::Num1), B{}};
  k.slots_[static_cast<int>(DesktopAction::MaxZoom)] = {B::ofKey(Key::Num2), B{}};
  k.slots_[static_cast<int>(DesktopAction::ScoreBonus)] = {B::ofKey(Key::Num3), B{}};
  return k;
}

KeyBindings KeyBindings::Load() {
  KeyBindings k = Defaults();
  eng::PrefsStore& store = eng::PrefsStore::instance();
  for (int a = 0; a < kDesktopActionCount; ++a) {
    const std::string key = storeKey(static_cast<DesktopAction>(a));
    // An absent key means the defaults, whereas a stored "," means the player emptied both slots,
    // and that must be kept.
    if (!store.hasKey(key)) continue;
    const std::string text = store.getString(key, "");
    const auto comma = text.find(',');
    // Parsed into a local pair first, so a text whose second half is bad cannot leave an action
    // half replaced.
    Slots slots{};
    // Exactly one comma is required: "mouse_right,e" splits at index 11 into "mouse_right" and
    // "e", while "e" and "e,p,q" are both refused.
    const bool ok = comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
                    InputBinding::parse(std::string_view(text).substr(0, comma), slots[0]) &&
                    InputBinding::parse(std::string_view(text).substr(comma + 1), slots[1]);
    if (!ok) {
      eng::log::error("KeyBindings: \"", key, "\" holds '", text, "', not two inputs; using the defaults");
      continue;
    }
    k.slots_[a] = slots;
  }
  return k;
}

// Only the store changes. A KeyBindings already in memory keeps its slots until it is replaced by
// a fresh Load().
void KeyBindings::RestoreDefaults() {
  eng::PrefsStore& store = eng::PrefsStore::instance();
  for (int a = 0; a < kDesktopActionCount; ++a) store.deleteKey(storeKey(static_cast<DesktopAction>(a)));
}

void KeyBindings::bind(DesktopAction action, int slot, InputBinding input) {
  if (slot < 0 || slot >= kSlots || static_cast<int>(action) >= kDesktopActionCount) return;
  // Clearing a slot skips this search, as an empty input would match every empty slot and store
  // those actions needlessly. Whole bindings can be compared because ofKey() and ofMouse() fill
  // the unused member with a fixed value.
  if (input.kind != InputBinding::Kind::None)
    for (int a = 0; a < kDesktopActionCount; ++a)
      for (InputBinding& b : slots_[a])
        if (b == input) {
          // The action losing the input must be stored too. If E moves from Aim to Fire, Aim
          // becomes "mouse_right,"; unstored, its default E would return at the next Load().
          b = {};
          store(static_cast<DesktopAction>(a));
        }
  // Set after the search, which would otherwise wipe the new binding itself.
  slots_[static_cast<int>(action)][slot] = input;
  store(action);
}

void KeyBindings::store(DesktopAction action) const {
  const Slots& s = of(action);
  eng::PrefsStore::instance().setString(storeKey(action), s[0].name() + "," + s[1].name());
}

bool KeyBindings::down(DesktopAction action) const {
  for (const InputBinding& b : of(action))
    if (b.down()) return true;
  return false;
}
bool KeyBindings::held(DesktopAction action) const {
  for (const InputBinding& b : of(action))
    if (b.held()) return true;
  return false;
}
// True when either input is released, even if the other slot's is still held, so held() can be
// true at the same time.
bool KeyBindings::up(DesktopAction action) const {
  for (const InputBinding& b : of(action))
    if (b.up()) return true;
  return false;
}
bool KeyBindings::usesMouse(DesktopAction action, eng::MouseButton button) const {
  return of(action)[0] == InputBinding::ofMouse(button) || of(action)[1] == InputBinding::ofMouse(button);
}

}  // namespace farshot
