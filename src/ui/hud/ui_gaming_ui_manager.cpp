/*
 * Listens for the controller's status change and swaps the HUD for the matching result screen, at
 * once on a loss and through a timed sequence on a win.
 */
#include "ui/hud/ui_gaming_ui_manager.h"

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "ui/hud/ui_game_ui.h"
#include "ui/hud/ui_level_complete_ui.h"
#include "ui/hud/ui_level_lose_ui.h"

namespace farshot {
namespace {

void hideHud() {
  if (UI_GameUI* hud = UI_GameUI::instance()) hud->Hide();
}

}  // namespace

void UI_GamingUIManager::onStart() {
  GameController* c = GameController::instance();
  if (!c) {
    // With no controller there is no status to follow, so the object switches itself off.
    sceneObject().setActive(false);
    eng::log::error("GameController does not exist!");
    return;
  }
  c->onGameStatusChange.add(this, &UI_GamingUIManager::OnGameStatusChange);
}

void UI_GamingUIManager::OnGameStatusChange(GameController::GameStatus status) {
  if (status == GameController::GameStatus::LevelLose) {
    hideHud();
    if (UI_LevelLoseUI* lose = UI_LevelLoseUI::instance()) lose->Show();
  } else if (status == GameController::GameStatus::LevelComplete) {
    startSequence(ShowComplete());
  }
}

// Each screen is looked up when its wait is over, not held across it; the complete screen comes
// 0.4 + 0.6 = 1 s after the win.
eng::Sequence UI_GamingUIManager::ShowComplete() {
  co_await eng::wait(kHideHudDelay);
  hideHud();
  co_await eng::wait(kShowCompleteDelay);
  if (UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance()) complete->Show();
}

FARSHOT_REGISTER(UI_GamingUIManager) { eng::registerComponent<UI_GamingUIManager>("UI_GamingUIManager"); }

}  // namespace farshot
