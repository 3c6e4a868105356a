/*
 * Rebinds desktop actions through a small wait state. slot_OnClick records the chosen action and
 * slot, update watches for the input on later frames, and stopWaiting clears the state and
 * redraws. The bindings are not held here: they are loaded when drawn or changed, so a change must
 * be made before the redraw. choosing_ is shared by the instances and names the one that waits.
 */
#include "ui/menus/ui_key_binding_rows.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/text.h"

namespace farshot {
namespace {

// The next input pressed this frame: a key (Escape and the clearing keys aside) or a mouse
// button.
bool pressedInput(InputBinding& out) {
  // The scan order settles ties: of several keys pressed in one frame the lowest value wins, and a
  // key wins over a mouse button.
  for (int k = 1; k < eng::kKeyCount; ++k) {
    const auto key = static_cast<eng::Key>(k);
    if (key == eng::Key::Escape || key == eng::Key::Backspace || key == eng::Key::Delete) continue;
    if (eng::Input::keyDown(key)) {
      out = InputBinding::ofKey(key);
      return true;
    }
  }
  for (const eng::MouseButton b : {eng::MouseButton::Left, eng::MouseButton::Right, eng::MouseButton::Middle})
    if (eng::Input::mouseButtonDown(b)) {
      out = InputBinding::ofMouse(b);
      return true;
    }
  return false;
}

eng::Text* valueOf(eng::SceneObject* slot) {
  eng::SceneObject* value = slot ? slot->find("Value") : nullptr;
  return value ? value->getComponent<eng::Text>() : nullptr;
}

}  // namespace

// Slot 1 of the action named "Aim" is looked up as "KeysAim/Slot1" under the list. The result is
// null without a list, and callers skip slots that are not found.
eng::SceneObject* UI_KeyBindingRows::slotObject(DesktopAction action, int slot) const {
  eng::SceneObject* list = rows.get();
  if (!list) return nullptr;
  return list->find("Keys" + std::string(KeyBindings::actionName(action)) + "/Slot" + std::to_string(slot));
}

void UI_KeyBindingRows::onStart() {
  for (int a = 0; a < kDesktopActionCount; ++a)
    for (int s = 0; s < KeyBindings::kSlots; ++s)
      if (eng::SceneObject* o = slotObject(static_cast<DesktopAction>(a), s))
        if (GUI_Button* b = o->getComponent<GUI_Button>()) b->SetNewListener(this, &UI_KeyBindingRows::slot_OnClick);
  if (GUI_Button* b = defaultsButton.get()) b->SetNewListener(this, &UI_KeyBindingRows::defaultsButton_OnClick);
  Show();
}

void UI_KeyBindingRows::Show() {
  const KeyBindings keys = KeyBindings::Load();
  // The waiting slot shows the prompt instead of its binding; at -1 the wait fields match no slot.
  for (int a = 0; a < kDesktopActionCount; ++a)
    for (int s = 0; s < KeyBindings::kSlots; ++s)
      if (eng::Text* t = valueOf(slotObject(static_cast<DesktopAction>(a), s)))
        t->text(a == waitAction_ && s == waitSlot_ ? kWaitingText : keys.of(static_cast<DesktopAction>(a))[s].label());
}

void UI_KeyBindingRows::slot_OnClick(eng::SceneObject* go) {
  for (int a = 0; a < kDesktopActionCount; ++a)
    for (int s = 0; s < KeyBindings::kSlots; ++s)
      if (slotObject(static_cast<DesktopAction>(a), s) == go) {
        waitAction_ = a;
        waitSlot_ = s;
        // Remembered so that update can ignore input from this same frame.
        waitFrame_ = eng::Time::frameCount();
        choosing_ = this;
      }
  Show();
}

void UI_KeyBindingRows::update() {
  // The click that chose the slot is not its input.
  if (waitAction_ < 0 || eng::Time::frameCount() == waitFrame_) return;
  const auto action = static_cast<DesktopAction>(waitAction_);
  // Escape and the clearing keys are tested first, because pressedInput skips them and they can
  // never be bound.
  if (eng::Input::keyDown(eng::Key::Escape)) {
    stopWaiting();
  } else if (eng::Input::keyDown(eng::Key::Backspace) || eng::Input::keyDown(eng::Key::Delete)) {
    KeyBindings keys = KeyBindings::Load();
    // An empty binding clears the slot.
    keys.bind(action, waitSlot_, {});
    stopWaiting();
  } else if (InputBinding input; pressedInput(input)) {
    KeyBindings keys = KeyBindings::Load();
    keys.bind(action, waitSlot_, input);
    stopWaiting();
  }
}

void UI_KeyBindingRows::stopWaiting() {
  waitAction_ = waitSlot_ = -1;
  // Another instance may have taken over the wait, and its mark must not be cleared from here.
  if (choosing_ == this) choosing_ = nullptr;
  Show();
}

// Giving up when the panel closes keeps choosing() from staying true with no visible slot to fill.
void UI_KeyBindingRows::onDisable() {
  if (waitAction_ >= 0) stopWaiting();
}

void UI_KeyBindingRows::defaultsButton_OnClick(eng::SceneObject*) {
  KeyBindings::RestoreDefaults();
  // A pending wait is dropped too, so the next key is not bound over the restored defaults.
  waitAction_ = waitSlot_ = -1;
  if (choosing_ == this) choosing_ = nullptr;
  Show();
}

std::string UI_KeyBindingRows::waitingSlot() const {
  if (waitAction_ < 0) return "";
  return std::string(KeyBindings::actionName(static_cast<DesktopAction>(waitAction_))) + "/" + std::to_string(waitSlot_);
}

FARSHOT_REGISTER(UI_KeyBindingRows) {
  eng::registerComponent<UI_KeyBindingRows>("UI_KeyBindingRows")
      .field("rows", &UI_KeyBindingRows::rows)
      .field("defaultsButton", &UI_KeyBindingRows::defaultsButton);
}

}  // namespace farshot
