/*
 * Feeds the level HUD from two sides: handlers subscribed in onStart react to wind, shots and
 * alerts, while update polls the score each frame. onStart also picks the panels that fit the
 * level's mode, limit and goal. Where the score is to be measured it stores the three-star score
 * in maxScore, and the star positions, the slider and the star tweens work only while that value
 * is above zero. Button presses go the other way, to the pause screen or through a booster panel
 * to the rig.
 */
#include "ui/hud/ui_game_ui.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "ads/advertising_script.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "kit/widgets/gui_button.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "levels/game_level.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "shooter/shooting_player_controller.h"
#include "targets/shooting_target.h"
#include "ui/hud/ui_game_ui_game_booster_ui.h"
#include "ui/hud/ui_pause_ui.h"
#include "ui/ui_widgets.h"

namespace farshot {
namespace {

// Folds "no controller" and "no level" into one null, so callers need a single check.
GameLevel* currentLevel() {
  GameController* c = GameController::instance();
  return c ? c->gameLevel.get() : nullptr;
}

void play(const eng::Ref<eng::SceneObject>& panel) {
  if (eng::SceneObject* o = panel.get())
    if (auto* tween = o->getComponent<Olo_TweenRuntime>()) tween->Play();
}

}  // namespace

// Without a controller this returns before anything is wired, so the buttons get no listener and
// the panels stay as the scene left them.
void UI_GameUI::onStart() {
  GameController* controller = GameController::instance();
  if (!controller) return;
  controller->onWindUpdate.add(this, &UI_GameUI::OnWindUpdate);
  controller->onFired.add(this, &UI_GameUI::OnFired);
  controller->onAlert.add(this, &UI_GameUI::OnAlert);

  GameLevel* level = controller->gameLevel.get();
  ui::setShown(windUI, level && level->haveWind());
  if (GUI_Button* b = pauseButton.get()) b->SetNewListener(this, &UI_GameUI::pauseButton_OnClick);
  // The three booster buttons share one handler, which tells them apart by the booster component
  // on the clicked object.
  for (const auto& booster : {clearWindButton, maxZoomButton, scoreBounsButton})
    if (GUI_Button* b = booster.get()) b->SetNewListener(this, &UI_GameUI::GameBooster_OnClick);

  // The panels that depend on the level are all switched off first, so the branches below only
  // turn on what applies, and with no level none of them shows.
  ui::setShown(battleUI, false);
  ui::setShown(gameLevelUI, true);
  for (const auto& panel : {bulletUI, timeRaceUI, killUI, scoreUI, alertUI}) ui::setShown(panel, false);

  if (level) {
    GUI_Button* pause = pauseButton.get();
    // A battle shows its own panel and no pause button. It skips the limit and goal panels, and
    // leaves maxScore at the value it already had.
    if (level->gameMode() == ShootingGameMode::Battle) {
      ui::setShown(battleUI, true);
      if (pause) pause->sceneObject().setActive(false);
    } else {
      if (pause) pause->sceneObject().setActive(true);
      if (level->limitType() == ShootingGameLimitType::Time) {
        ui::setShown(timeRaceUI, true);
      } else {
        ui::setShown(bulletUI, true);
      }
      // A score level against the clock shows the score bar too: measured like a bullet
      // level's, its stars would otherwise sit in one heap in the bar's middle.
      if (level->limitType() == ShootingGameLimitType::Bullet ||
          level->goalType() == ShootingGameGoalType::Score) {
        // Must be set before placeStars, which divides by it and gives up when it is not positive.
        // A kill level against the clock never gets here, so its stars are not placed.
        maxScore = static_cast<float>(level->GetStarScore(3));
        placeStars();
      }
      ui::setShown(level->goalType() == ShootingGameGoalType::Kill ? killUI : scoreUI, true);
    }
  }
  // The hit feedback stays hidden until the first shot is reported to OnFired.
  ui::setShown(scoreHUDUI, false);
}

// Spreads the stars along the score bar in proportion to the score each one needs, with x counted
// from the bar's middle.
void UI_GameUI::placeStars() {
  const eng::Slider* slider = scoreSlider.get();
  const eng::RectTransform* rect = slider ? slider->getComponent<eng::RectTransform>() : nullptr;
  const GameLevel* level = currentLevel();
  // A level without a three-star score would put every star at infinity.
  if (!rect || !level || maxScore <= 0) return;
  const float w = rect->width();
  for (std::size_t i = 0; i < stars.size(); ++i) {
    Olo_TweenRuntime* star = stars[i].get();
    if (!star) continue;
    // Star i stands for i + 1 stars. On a bar 400 wide with a maxScore of 1000, a star worth 250
    // lands at 400 * 250 / 1000 - 200 = -100, and the one worth 1000 at the right end, 200.
    const float x = w * static_cast<float>(level->GetStarScore(static_cast<int>(i) + 1)) / maxScore - w * 0.5f;
    // A star on the canvas is placed through its rectangle, which would otherwise put it
    // back at its laid-out spot on the next canvas pass.
    if (auto* starRect = star->getComponent<eng::RectTransform>())
      starRect->anchoredPosition({x, kStarHeight});
    else
      star->transform().localPosition({x, kStarHeight, 0});
  }
}

void UI_GameUI::update() {
  GameController* controller = GameController::instance();
  const GameLevel* level = currentLevel();
  // The gaming data is checked apart from the level because the controller can return null for it;
  // until it exists the score text and bar are left alone.
  if (!controller || !level || !controller->gamingData()) return;
  const int s = controller->gamingData()->gameScore;
  ui::setText(scoreText, "Score:" + std::to_string(s) + "/" + std::to_string(level->GetStarScore(3)));
  // Outside bullet-limited levels there is no three-star score to measure against.
  if (eng::Slider* slider = scoreSlider.get())
    slider->value(maxScore > 0 ? static_cast<float>(s) / maxScore : 0.0f);
  if (maxScore > 0) playReachedStars(s);
}

// Plays the tween of each star the score has newly reached. The level is used without a null
// check, so call this only after checking it, as update does.
void UI_GameUI::playReachedStars(int score) {
  const GameLevel* level = currentLevel();
  // Sizes the flags to the star list on the first call; later calls keep the flags already set.
  starReached_.resize(stars.size(), false);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    const int value = level->GetStarScore(static_cast<int>(i) + 1);
    // A star plays once, even if the score drops and climbs again. Stars with no positive score
    // are skipped, or a score of 0 would reach them at once.
    if (starReached_[i] || value <= 0 || score < value) continue;
    starReached_[i] = true;
    if (Olo_TweenRuntime* star = stars[i].get()) star->Play();
  }
}

// Turns the arrow by the angle between the wind and straight up. The arc cosine gives 0 to 180
// degrees without a side, so the sign comes from dir.x: wind along (1, 0, 0) gives -90, along (-1,
// 0, 0) gives 90.
void UI_GameUI::OnWindUpdate(glm::vec3 dir, float inten) {
  const float len = glm::length(dir);
  float a = 0;
  // A zero vector keeps angle 0 instead of dividing by zero. The clamp is there because rounding
  // can push the quotient just past 1, where acos returns NaN.
  if (len > 0) a = glm::degrees(std::acos(glm::clamp(dir.y / len, -1.0f, 1.0f)));
  if (eng::SceneObject* arrow = arrowIcon.get())
    arrow->transform().localEulerAngles({0, 0, dir.x > 0 ? -a : a});
  ui::setText(windText, "Wind:" + ui::twoDecimals(inten));
  // Shows the panel even if onStart hid it for a level without wind, or a booster hid it since.
  ui::setShown(windUI, true);
  play(windUI);
}

void UI_GameUI::OnFired(FireData* data) {
  const GameLevel* level = currentLevel();
  if (!data || !level) return;
  std::string text;
  if (data->isMiss()) {
    text = "MISS";
  } else if (level->goalType() == ShootingGameGoalType::Kill) {
    // Relies on a shot that is not a miss having at least one target, since front() needs a
    // non-empty list. Only the first target is named; if it is not a ShootingTarget the text is
    // just "Hit ".
    const auto* first = dynamic_cast<const ShootingTarget*>(data->targets.front().get());
    text = "Hit " + std::string(first ? organTargetTypeName(first->organTargetType()) : "");
  } else {
    text = "X" + std::to_string(data->ring);
  }
  ui::setText(hitScoreText, std::move(text));
  // The panel is made active before its tween is played.
  ui::setShown(scoreHUDUI, true);
  play(scoreHUDUI);
}

// Nothing else in this class hides the banner again once it is up.
void UI_GameUI::OnAlert() { ui::setShown(alertUI, true); }

// The battle panel comes back only in battle mode, or it would appear over ordinary levels; Hide
// can switch it off without asking.
void UI_GameUI::Show() {
  Olo_ComponentSingletonObject::Show();
  if (UI_GameUI* hud = instance()) {
    const GameLevel* level = currentLevel();
    if (level && level->gameMode() == ShootingGameMode::Battle) ui::setShown(hud->battleUI, true);
  }
}

void UI_GameUI::Hide() {
  Olo_ComponentSingletonObject::Hide();
  if (UI_GameUI* hud = instance()) ui::setShown(hud->battleUI, false);
}

void UI_GameUI::pauseButton_OnClick(eng::SceneObject*) {
  if (UI_PauseUI* pause = UI_PauseUI::instance()) pause->Show();
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showPauseAdd();
}

void UI_GameUI::GameBooster_OnClick(eng::SceneObject* go) {
  UI_GameUI_GameBoosterUI* booster = go ? go->getComponent<UI_GameUI_GameBoosterUI>() : nullptr;
  // An object without the booster component is ignored, so the component has to sit on the very
  // object the button reports as clicked.
  if (!booster) return;
  // The panel is hidden after UseBooster returns, because the controller's ClearWind runs inside
  // that call and a wind update sent from there would show the panel again.
  if (booster->UseBooster() && booster->boosterType() == ShootingGameBooster::BoosterType::ClearWind)
    ui::setShown(windUI, false);
}

// The field names are strings of their own: renaming a member does not rename its field.
FARSHOT_REGISTER(UI_GameUI) {
  eng::registerComponent<UI_GameUI>("UI_GameUI")
      .field("windUI", &UI_GameUI::windUI)
      .field("gameLevelUI", &UI_GameUI::gameLevelUI)
      .field("bulletUI", &UI_GameUI::bulletUI)
      .field("timeRaceUI", &UI_GameUI::timeRaceUI)
      .field("killUI", &UI_GameUI::killUI)
      .field("scoreUI", &UI_GameUI::scoreUI)
      .field("battleUI", &UI_GameUI::battleUI)
      .field("scoreHUDUI", &UI_GameUI::scoreHUDUI)
      .field("alertUI", &UI_GameUI::alertUI)
      .field("arrowIcon", &UI_GameUI::arrowIcon)
      .field("windText", &UI_GameUI::windText)
      .field("scoreText", &UI_GameUI::scoreText)
      .field("hitScoreText", &UI_GameUI::hitScoreText)
      .field("scoreSlider", &UI_GameUI::scoreSlider)
      .field("stars", &UI_GameUI::stars)
      .field("pauseButton", &UI_GameUI::pauseButton)
      .field("clearWindButton", &UI_GameUI::clearWindButton)
      .field("maxZoomButton", &UI_GameUI::maxZoomButton)
      .field("scoreBounsButton", &UI_GameUI::scoreBounsButton)
      .field("maxScore", &UI_GameUI::maxScore);
}

}  // namespace farshot
