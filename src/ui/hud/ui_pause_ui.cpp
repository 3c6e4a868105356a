/*
 * Ties the game clock to the pause screen: Show() sets the time scale to 0 and Hide() sets it to
 * 1, whatever it was before. Each button handler must therefore get the clock running before it
 * moves on, through Hide() or by setting the scale itself.
 */
#include "ui/hud/ui_pause_ui.h"

#include "ads/advertising_script.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_button.h"
#include "shooter/shooting_player_controller.h"
#include "ui/hud/ui_level_complete_ui.h"

namespace farshot {

void UI_PauseUI::onEnable() {
  if (ShootingPlayerController* rig = ShootingPlayerController::instance()) rig->CancelAim();
}

void UI_PauseUI::onStart() {
  if (GUI_Button* b = mainButton.get()) b->SetNewListener(this, &UI_PauseUI::mainButton_OnClick);
  if (GUI_Button* b = restartButton.get()) b->SetNewListener(this, &UI_PauseUI::restartButton_OnClick);
  if (GUI_Button* b = restartButtonGame.get()) b->SetNewListener(this, &UI_PauseUI::restartButtonGame_OnClick);
  Hide();
}

void UI_PauseUI::Show() {
  Olo_ComponentSingletonObject::Show();
  eng::Time::timeScale(0);
}

void UI_PauseUI::Hide() {
  Olo_ComponentSingletonObject::Hide();
  eng::Time::timeScale(1);
}

void UI_PauseUI::mainButton_OnClick(eng::SceneObject*) {
  // Hiding first restarts the clock before MainAction() takes over.
  Hide();
  UI_LevelCompleteUI::MainAction();
}

// Despite its name this handler restarts nothing: hiding the panel lets the game run on, and then
// a mid-scene ad is asked for.
void UI_PauseUI::restartButton_OnClick(eng::SceneObject*) {
  Hide();
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showMidScene1Add();
}

// Unlike the other two handlers this one does not call Hide(), so it has to set the clock going
// itself.
void UI_PauseUI::restartButtonGame_OnClick(eng::SceneObject*) {
  // The loading of the level scene waits for the end of the frame; a stopped clock must
  // not follow the player into the new level.
  eng::Time::timeScale(1);
  UI_LevelCompleteUI::RestartAction();
}

FARSHOT_REGISTER(UI_PauseUI) {
  eng::registerComponent<UI_PauseUI>("UI_PauseUI")
      .field("mainButton", &UI_PauseUI::mainButton)
      .field("restartButton", &UI_PauseUI::restartButton)
      .field("restartButtonGame", &UI_PauseUI::restartButtonGame);
}

}  // namespace farshot
