/*
 * Binds itself to the GUI_Button on its own object at start; a click then opens the pause screen
 * first and asks for the pause ad second.
 */
#include "ui/hud/ui_pause_button.h"

#include "ads/advertising_script.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_button.h"
#include "ui/hud/ui_pause_ui.h"

namespace farshot {

void UI_PauseButton::onStart() {
  GUI_Button* button = sceneObject().getComponent<GUI_Button>();
  // Without a button the component stays in place but unbound, and only the log tells.
  if (!button) {
    eng::log::error("UI_PauseButton on '", sceneObject().path(), "': no GUI_Button on the object; it cannot pause");
    return;
  }
  button->SetNewListener(this, &UI_PauseButton::OnClick);
}

void UI_PauseButton::OnClick(eng::SceneObject*) {
  UI_PauseUI* pause = UI_PauseUI::instance();
  // Returning here also skips the ad, since no pause has begun.
  if (!pause) {
    eng::log::error("UI_PauseButton: the scene has no pause screen");
    return;
  }
  pause->Show();
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showPauseAdd();
}

FARSHOT_REGISTER(UI_PauseButton) { eng::registerComponent<UI_PauseButton>("UI_PauseButton"); }

}  // namespace farshot
