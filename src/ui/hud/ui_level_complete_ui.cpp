/*
 * Shows the result of a won level and leads out of it. Show reads the level and the gaming data
 * from the controller, picks the battle or the ordinary layout, and then adjusts the Next button
 * and the score line by the level's goal. The exits all go through loadScene; Main and Restart are
 * static and use no member of this screen, so other screens can call them without an instance.
 */
#include "ui/hud/ui_level_complete_ui.h"

#include "ads/advertising_script.h"
#include "battle/ui_game_battle_complete_ui.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/analytics.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "kit/widgets/gui_button.h"
#include "kit/audio/olo_audio_manager.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "levels/game_level.h"
#include "match/game_controller.h"
#include "shooter/shooting_player_controller.h"
#include "ui/analytics_events.h"
#include "ui/ui_widgets.h"

namespace farshot {
namespace {

void showButton(const eng::Ref<GUI_Button>& button, bool shown) {
  if (GUI_Button* b = button.get()) b->sceneObject().setActive(shown);
}

void logEvent(std::string_view name) { eng::Analytics::logEvent(name, analytics_events::kCount, 1); }

}  // namespace

void UI_LevelCompleteUI::loadScene(const std::string& name) {
  eng::log::info("Loading scene ", name);
  eng::World::current().loadScene(name);
}

void UI_LevelCompleteUI::onStart() {
  Hide();
  if (GUI_Button* b = mainButton.get()) b->SetNewListener(this, &UI_LevelCompleteUI::mainButton_OnClick);
  if (GUI_Button* b = restartButton.get()) b->SetNewListener(this, &UI_LevelCompleteUI::restartButton_OnClick);
  if (GUI_Button* b = nextButton.get()) b->SetNewListener(this, &UI_LevelCompleteUI::nextButton_OnClick);
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showSuccessAdd();
}

// The panel is raised before the data is checked, so with no level or gaming data it still
// appears, with its texts, layout and buttons as they were and no event logged.
void UI_LevelCompleteUI::Show() {
  Olo_ComponentSingletonObject::Show();
  const GameController* c = GameController::instance();
  const GameLevel* level = c ? c->gameLevel.get() : nullptr;
  const GamingData* d = c ? c->gamingData() : nullptr;
  if (!level || !d) return;
  // Counted when a level really is won, not each time a level scene opens.
  logEvent(analytics_events::kGameComplete);
  // A battle hands over to its own result component and offers neither Restart nor Next. showStars
  // is not called, so starsShown_ keeps its initial 0.
  if (level->gameMode() == ShootingGameMode::Battle) {
    ui::setShown(gameLevelUI, false);
    ui::setShown(battleUI, true);
    showButton(restartButton, false);
    showButton(nextButton, false);
    if (eng::SceneObject* b = battleUI.get())
      if (auto* result = b->getComponent<UI_Game_BattleCompleteUI>()) result->Show();
  } else {
    ui::setShown(gameLevelUI, true);
    ui::setShown(battleUI, false);
    showButton(restartButton, true);
    showButton(nextButton, true);
    // Icon k stands for k + 1 stars, so a starLevel of 2 takes index 1. Zero stars, or more than
    // there are icons, leave the picture unchanged.
    if (eng::Image* image = starLevelImage.get())
      if (d->starLevel >= 1 && d->starLevel <= static_cast<int>(starLevelIcon.size()))
        image->sprite(starLevelIcon[d->starLevel - 1]);
    showStars(d->starLevel);
  }
  // Has to come after the layout branch, which turns Next on for ordinary levels: a kill level
  // takes it away again and counts kills instead of score.
  if (level->goalType() == ShootingGameGoalType::Kill) {
    showButton(nextButton, false);
    ui::setText(scoreText, "Kill:" + std::to_string(d->curKillCout()) + "/" + std::to_string(d->maxKillCount()));
  } else {
    ui::setText(scoreText, std::to_string(d->gameScore) + "/" + std::to_string(level->GetStarScore(3)));
  }
  if (ShootingPlayerController* rig = ShootingPlayerController::instance()) rig->HideGun();
  Olo_AudioManager::inter().Play(completeAudio);
}

// Fills the first `won` pictures and empties the rest, playing each one's tween. With 2 won and
// three pictures, indices 0 and 1 are full, 2 is empty and starsShown_ ends at 2.
void UI_LevelCompleteUI::showStars(int won) {
  // Reset first, so showing the screen again does not add to the earlier count.
  starsShown_ = 0;
  for (std::size_t i = 0; i < starImages.size(); ++i) {
    eng::Image* image = starImages[i].get();
    // An unset picture is not counted either, so starsShown_ can be lower than the stars won.
    if (!image) continue;
    const bool full = static_cast<int>(i) < won;
    starsShown_ += full ? 1 : 0;
    // With no sprite set for this state the image keeps the one it has.
    if (const eng::SpritePtr& sprite = full ? starFull : starEmpty) image->sprite(sprite);
    if (auto* pop = image->sceneObject().getComponent<Olo_TweenRuntime>()) pop->Play();
  }
}

void UI_LevelCompleteUI::MainAction() {
  // The scene changes only at the end of the frame, so the advertising call after this still runs.
  loadScene(kMenuScene);
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showMainMenuAdd();
}

// Reloads the scene the level names, which need not be the one that is active now.
void UI_LevelCompleteUI::RestartAction() {
  const GameController* c = GameController::instance();
  const GameLevel* level = c ? c->gameLevel.get() : nullptr;
  if (level) {
    loadScene(level->loadSceneName());
  } else {
    // Without a level the scene we are in is the best guess of "the same level".
    loadScene(eng::World::current().activeScene().name());
  }
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showMidScene1Add();
  logEvent(analytics_events::kGameRestart);
}

void UI_LevelCompleteUI::nextButton_OnClick(eng::SceneObject*) {
  const GameController* c = GameController::instance();
  // No controller, no level and no following level all end up as null and take the way back to the
  // menu.
  GameLevel* next = c && c->gameLevel ? c->gameLevel->GetNextLevel() : nullptr;
  if (!next) {
    eng::log::info("UI_LevelCompleteUI: no level after this one, back to the menu");
    MainAction();
    return;
  }
  // This is a static of GameController, so the chosen level outlives the scene change; it is set
  // before the load is requested.
  GameController::gameLevelPrefab = next;
  loadScene(next->loadSceneName());
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showMidScene2Add();
  logEvent(analytics_events::kGameComplete);
}

// As the fields are bound to names given as strings, a renamed member still answers to its old
// field name until the string is changed too.
FARSHOT_REGISTER(UI_LevelCompleteUI) {
  using U = UI_LevelCompleteUI;
  eng::registerComponent<U>("UI_LevelCompleteUI")
      .field("scoreText", &U::scoreText)
      .field("starLevelImage", &U::starLevelImage)
      .field("mainButton", &U::mainButton)
      .field("restartButton", &U::restartButton)
      .field("nextButton", &U::nextButton)
      .field("gameLevelUI", &U::gameLevelUI)
      .field("battleUI", &U::battleUI)
      .field("starLevelIcon", &U::starLevelIcon)
      .field("starImages", &U::starImages)
      .field("starFull", &U::starFull)
      .field("starEmpty", &U::starEmpty)
      .field("completeAudio", &U::completeAudio);
}

}  // namespace farshot
