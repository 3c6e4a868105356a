#pragma once
// UI_KeyBindingRows: the rows of the settings list that bind keys and mouse buttons to the
// mouse-and-keyboard scheme's actions. Each action's row ("Keys" + the action's name, under
// `rows`) has two slot buttons ("Slot0", "Slot1", each with a "Value" text). A press on a
// slot waits for the next key or mouse button, which is bound there at once (and taken off
// any other action); Escape gives up, Backspace or Delete empties the slot. The defaults
// button restores every binding. While a slot waits, the desktop controls stand aside, so the
// key it waits for does nothing else.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "kit/widgets/gui_button.h"
#include "profile/key_bindings.h"

namespace farshot {

class UI_KeyBindingRows : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> rows;
  eng::Ref<GUI_Button> defaultsButton;

  static constexpr const char* kWaitingText = "Press a key";

  void onStart() override;
  void update() override;
  void onDisable() override;

  void slot_OnClick(eng::SceneObject* go);
  void defaultsButton_OnClick(eng::SceneObject* go);
  void Show();

  // A slot waits for its input (in any settings list).
  static bool choosing() { return choosing_ != nullptr; }
  // The waiting slot as "Aim/1", or "".
  std::string waitingSlot() const;

 private:
  void stopWaiting();
  eng::SceneObject* slotObject(DesktopAction action, int slot) const;

  int waitAction_ = -1;
  int waitSlot_ = -1;
  std::uint64_t waitFrame_ = 0;
  static inline const UI_KeyBindingRows* choosing_ = nullptr;
};

}  // namespace farshot
