/*
 * Runs the screen shown when a level is lost. Show() settles through the watchVideo flag whether
 * the video continue is offered, and the button handler checks the same flag. The main and restart
 * buttons hand over to UI_LevelCompleteUI, while a granted video leads to RewardedVideo(), which
 * gives shots back, sets the match to Gaming and swaps this panel for the HUD.
 */
#include "ui/hud/ui_level_lose_ui.h"

#include "ads/advertising_script.h"
#include "engine/core/log.h"
#include "engine/device/analytics.h"
#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_button.h"
#include "kit/audio/olo_audio_manager.h"
#include "levels/game_level.h"
#include "match/game_controller.h"
#include "shooter/shooting_player_controller.h"
#include "ui/analytics_events.h"
#include "ui/hud/ui_game_ui.h"
#include "ui/hud/ui_level_complete_ui.h"
#include "ui/ui_widgets.h"

namespace farshot {
namespace {

void cancelAim() {
  if (ShootingPlayerController* rig = ShootingPlayerController::instance()) rig->CancelAim();
}

}  // namespace

void UI_LevelLoseUI::onEnable() { cancelAim(); }

void UI_LevelLoseUI::onStart() {
  if (GUI_Button* b = mainButton.get()) b->SetNewListener(this, &UI_LevelLoseUI::mainButton_OnClick);
  if (GUI_Button* b = restartButton.get()) b->SetNewListener(this, &UI_LevelLoseUI::restartButton_OnClick);
  if (GUI_Button* b = watchVideoButton.get()) b->SetNewListener(this, &UI_LevelLoseUI::watchVideoButton_OnClick);
  Hide();
  cancelAim();
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showFailAdd();
}

void UI_LevelLoseUI::Show() {
  Olo_ComponentSingletonObject::Show();
  Olo_AudioManager::inter().Play(loseAudio);
  cancelAim();
  // Counted when a level really is lost, not each time a level scene opens.
  eng::Analytics::logEvent(analytics_events::kGameLevelFailed, analytics_events::kCount, 1);
  const GameController* c = GameController::instance();
  // The flag is raised here but not cleared, so a continue used earlier still counts at the next
  // loss: watchVideoUI is then hidden and gameOverUI shown.
  if (c && c->gameLevel && c->gameLevel->goalType() == ShootingGameGoalType::Kill) watchVideo = true;
  eng::log::info("killed");
  ui::setShown(watchVideoUI, !watchVideo);
  ui::setShown(gameOverUI, watchVideo);
  invoke(&UI_LevelLoseUI::putGunAway, 0);
}

void UI_LevelLoseUI::putGunAway() {
  // A continue granted in the meantime has the rig playing again, rifle and all.
  const GameController* c = GameController::instance();
  // With no controller there is no status to check and the gun is still hidden.
  if (c && c->gameStatus != GameController::GameStatus::LevelLose) return;
  if (ShootingPlayerController* rig = ShootingPlayerController::instance()) rig->HideGun();
}

void UI_LevelLoseUI::mainButton_OnClick(eng::SceneObject*) { UI_LevelCompleteUI::MainAction(); }

void UI_LevelLoseUI::restartButton_OnClick(eng::SceneObject*) { UI_LevelCompleteUI::RestartAction(); }

// The continue is paid for by a rewarded video: granted only when it was watched to the
// end, and only while this screen is still alive then.
void UI_LevelLoseUI::watchVideoButton_OnClick(eng::SceneObject*) {
  // Guards the offer itself, not just its look: a click asks for no video once the continue is
  // used or when the level has none.
  if (watchVideo) return;
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->ShowRewadedAd(*this, [this] { RewardedVideo(); });
}

void UI_LevelLoseUI::RewardedVideo() {
  GameController* c = GameController::instance();
  // Without match data nothing changes: the screen stays up and the continue is not marked as
  // used.
  if (!c || !c->gamingData()) return;
  // Shots left are the level's bullet limit minus fireCount, so lowering the count gives shots
  // back: with a limit of 10 and 10 fired, fireCount drops to 8 and 2 shots are left.
  c->gamingData()->fireCount -= kContinueShots;
  // A putGunAway() still waiting to run sees this status and leaves the gun out.
  c->gameStatus = GameController::GameStatus::Gaming;
  if (ShootingPlayerController* rig = ShootingPlayerController::instance()) {
    rig->enabled(true);
    rig->ResetPlayer();
  }
  if (UI_GameUI* hud = UI_GameUI::instance()) hud->Show();
  Hide();
  watchVideo = true;
}

FARSHOT_REGISTER(UI_LevelLoseUI) {
  using U = UI_LevelLoseUI;
  eng::registerComponent<U>("UI_LevelLoseUI")
      .field("watchVideoUI", &U::watchVideoUI)
      .field("gameOverUI", &U::gameOverUI)
      .field("mainButton", &U::mainButton)
      .field("restartButton", &U::restartButton)
      .field("watchVideoButton", &U::watchVideoButton)
      .field("loseAudio", &U::loseAudio)
      .field("watchVideo", &U::watchVideo);
}

}  // namespace farshot
