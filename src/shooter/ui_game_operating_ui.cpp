/*
 * Switches the button group on or off once at start according to the saved control scheme; without
 * a group it does nothing, and a scheme not listed leaves the group as it was.
 */
#include "shooter/ui_game_operating_ui.h"

#include "engine/scene/type_registry.h"
#include "profile/game_setting_controller.h"

namespace farshot {

void UI_GameOperatingUI::onStart() {
  eng::SceneObject* group = buttonUI.get();
  if (!group) return;
  switch (GameSettingController::inter().gameOperatingType()) {
    case GameOperatingType::Touch:
      group->setActive(false);
      break;
    case GameOperatingType::Button:
      group->setActive(true);
      break;
  }
}

FARSHOT_REGISTER(UI_GameOperatingUI) {
  eng::registerComponent<UI_GameOperatingUI>("UI_GameOperatingUI")
      .field("buttonUI", &UI_GameOperatingUI::buttonUI);
}

}  // namespace farshot
