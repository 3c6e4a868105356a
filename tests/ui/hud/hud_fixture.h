/*
 * Extends the match fixture with a hand-built canvas and helpers to click its buttons, read its
 * texts and ask what is visible. A test sets up its level, calls buildHud, makes further changes
 * such as ownBoosters, and then calls start. The members point at components of the world that
 * buildHud last ran in, so a test that calls newWorld has to build the canvas again before using
 * them. Result screens, HUD and status bridge share one canvas, which lets a status change be
 * followed from the match to the panels.
 */
#pragma once
// A level scene with the in-game canvas built in code: the HUD with its panels, texts,
// score bar and stars, the result, pause and tip screens and the status bridge, laid out
// the way content/templates/UI/GameHUD.json lays them out. Built before the controller
// starts, so everything meets its first frame together, as in a loaded scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "kit/widgets/gui_materials.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "match/match_fixture.h"
#include "ui/hud/ui_game_ui.h"
#include "ui/hud/ui_game_ui_game_booster_ui.h"
#include "ui/hud/ui_gaming_ui_manager.h"
#include "ui/hud/ui_level_complete_ui.h"
#include "ui/hud/ui_level_lose_ui.h"
#include "ui/hud/ui_pause_ui.h"
#include "ui/menus/ui_tips_ui.h"

namespace farshot::testing {

class HudTest : public MatchTest {
 protected:
  // Each canvas node gets a RectTransform before any other component, which also lets the caller
  // set its size straight away, as the score bar does.
  eng::SceneObject& node(eng::SceneObject& parent, const std::string& name) {
    eng::SceneObject& o = parent.createChild(name);
    o.addComponent<eng::RectTransform>();
    return o;
  }
  eng::Text& label(eng::SceneObject& parent, const std::string& name) {
    return node(parent, name).addComponent<eng::Text>();
  }
  GUI_Button& button(eng::SceneObject& parent, const std::string& name) {
    return node(parent, name).addComponent<GUI_Button>();
  }
  // Clicks as the button's code event delivers them.
  static void click(GUI_Button& b) { b.onButtonEventClick.raise(&b.sceneObject()); }

  // The whole canvas; call before start().
  void buildHud() {
    canvas_ = &world().createObject("GameHUD");
    canvas_->addComponent<eng::RectTransform>();
    canvas_->addComponent<eng::Canvas>();  // its layout pass runs every frame, as in a scene
    eng::SceneObject& h = node(*canvas_, "HUD");
    hud_ = &h.addComponent<UI_GameUI>();
    // Pairs each panel field with a child name, so a further plain panel needs only another entry.
    // The panels are siblings under the HUD and can be shown one by one.
    for (auto [field, name] : {std::pair{&UI_GameUI::windUI, "Wind"}, {&UI_GameUI::gameLevelUI, "Level"},
                               {&UI_GameUI::bulletUI, "Bullets"}, {&UI_GameUI::timeRaceUI, "Time"},
                               {&UI_GameUI::killUI, "Kills"}, {&UI_GameUI::scoreUI, "Score"},
                               {&UI_GameUI::battleUI, "Battle"}, {&UI_GameUI::alertUI, "Alert"}})
      hud_->*field = &node(h, name);
    eng::SceneObject& hit = node(h, "Hit");
    // Tweens are kept from playing on their own, so a test sees the state the HUD code sets.
    hit.addComponent<Olo_TweenRuntime>().awakePlay = false;
    hud_->scoreHUDUI = &hit;
    hud_->hitScoreText = &label(hit, "Text");
    // Arrow and text hang under the wind panel, so hiding the panel hides them too.
    hud_->arrowIcon = &node(*hud_->windUI, "Arrow");
    hud_->windText = &label(*hud_->windUI, "Text");
    hud_->scoreText = &label(h, "ScoreText");
    eng::SceneObject& bar = node(h, "ScoreBar");
    // The star positions expected in the tests follow from this width; with 600 the bar runs from
    // -300 to 300 around its centre.
    bar.getComponent<eng::RectTransform>()->sizeDelta({600, 20});
    hud_->scoreSlider = &bar.addComponent<eng::Slider>();
    // The order matters: star i belongs to entry i of the level's star scores.
    for (int i = 0; i < 3; ++i) {
      auto& star = node(bar, "Star" + std::to_string(i)).addComponent<Olo_TweenRuntime>();
      star.awakePlay = false;
      hud_->stars.push_back(&star);
    }
    hud_->pauseButton = &button(h, "Pause");
    for (auto [field, name, type] :
         {std::tuple{&UI_GameUI::clearWindButton, "ClearWind", ShootingGameBooster::BoosterType::ClearWind},
          {&UI_GameUI::maxZoomButton, "MaxZoom", ShootingGameBooster::BoosterType::MaxZoom},
          {&UI_GameUI::scoreBounsButton, "ScoreBouns", ShootingGameBooster::BoosterType::ScoreBouns}}) {
      GUI_Button& b = button(h, name);
      hud_->*field = &b;
      auto& ui = b.sceneObject().addComponent<UI_GameUI_GameBoosterUI>();
      b.sceneObject().addComponent<GUI_Materials>();
      ui.button = &b;
      // The booster lives under the templates object and not under its button, so hiding the
      // button leaves the booster itself alone.
      auto& booster = templates_->createChild(std::string(name) + "Booster").addComponent<ShootingGameBooster>();
      booster.type = type;
      ui.booster = &booster;
      ui.countUI = &node(b.sceneObject(), "Count");
      ui.countText = &label(*ui.countUI, "Text");
    }

    // Tests find the exit buttons by path, for example Complete/Main, so the names of screens and
    // buttons here are part of what those tests rely on.
    eng::SceneObject& c = node(*canvas_, "Complete");
    complete_ = &c.addComponent<UI_LevelCompleteUI>();
    complete_->scoreText = &label(c, "Score");
    complete_->mainButton = &button(c, "Main");
    complete_->restartButton = &button(c, "Restart");
    complete_->nextButton = &button(c, "Next");
    complete_->gameLevelUI = &node(c, "Level");
    complete_->battleUI = &node(c, "Battle");

    eng::SceneObject& l = node(*canvas_, "Lose");
    lose_ = &l.addComponent<UI_LevelLoseUI>();
    lose_->watchVideoUI = &node(l, "WatchVideo");
    lose_->gameOverUI = &node(l, "GameOver");
    lose_->mainButton = &button(l, "Main");
    lose_->restartButton = &button(l, "Restart");
    lose_->watchVideoButton = &button(l, "WatchVideoButton");

    eng::SceneObject& p = node(*canvas_, "Pause");
    pause_ = &p.addComponent<UI_PauseUI>();
    pause_->mainButton = &button(p, "Main");
    // On the pause screen restartButton is the one that continues the game, while
    // restartButtonGame restarts the level.
    pause_->restartButton = &button(p, "Continue");
    pause_->restartButtonGame = &button(p, "Restart");

    eng::SceneObject& t = node(*canvas_, "Tips");
    t.addComponent<Olo_TweenRuntime>().awakePlay = false;
    tips_ = &t.addComponent<UI_TipsUI>();
    tips_->text = &label(t, "Text");

    // The bridge is handed no pointers here; it sits beside the screens on the same canvas.
    node(*canvas_, "Flow").addComponent<UI_GamingUIManager>();
  }

  // Owned boosters of every kind, stored before the HUD loads them.
  void ownBoosters(int count) {
    // Needs buildHud first, since it goes through the booster buttons. Clearing the count before
    // the change makes the result exactly the given number, whatever was there before.
    for (auto* b : {hud_->clearWindButton.get(), hud_->maxZoomButton.get(), hud_->scoreBounsButton.get()}) {
      auto* ui = b->sceneObject().getComponent<UI_GameUI_GameBoosterUI>();
      ui->booster->m_count = 0;
      ui->booster->ChangeCount(count);
    }
  }
  // Only for the three booster buttons: another button has no such component, and the null result
  // would be dereferenced.
  UI_GameUI_GameBoosterUI& booster(const eng::Ref<GUI_Button>& b) {
    return *b->sceneObject().getComponent<UI_GameUI_GameBoosterUI>();
  }
  // An empty reference counts as not shown. The whole chain of parents is considered, so a panel
  // that is itself active is still not shown under a hidden screen.
  static bool shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }
  static bool shown(const eng::Component& c) { return c.sceneObject().activeInHierarchy(); }

  // Null until buildHud has run.
  eng::SceneObject* canvas_ = nullptr;
  UI_GameUI* hud_ = nullptr;
  UI_LevelCompleteUI* complete_ = nullptr;
  UI_LevelLoseUI* lose_ = nullptr;
  UI_PauseUI* pause_ = nullptr;
  UI_TipsUI* tips_ = nullptr;
};

}  // namespace farshot::testing
