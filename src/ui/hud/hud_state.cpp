// The "hud" section of --state-out: which screen of the level scene is up, and the texts
// the player reads on it.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "shooter/shooting_player_controller.h"
#include "ui/flow/player_position_tric.h"
#include "ui/hud/ui_game_ui.h"
#include "ui/hud/ui_level_complete_ui.h"
#include "ui/hud/ui_level_lose_ui.h"
#include "ui/hud/ui_pause_ui.h"
#include "ui/hud/ui_show_game_info.h"
#include "ui/ui_widgets.h"

namespace farshot {
namespace {

template <class T>
bool shown(const T* screen) {
  return screen && screen->sceneObject().activeInHierarchy();
}

nlohmann::json text(const eng::Ref<eng::Text>& label) {
  return label ? nlohmann::json(label->text()) : nlohmann::json(nullptr);
}

// The number a HUD panel shows through its UI_ShowGameInfo label.
nlohmann::json infoText(const eng::Ref<eng::SceneObject>& panel) {
  const eng::SceneObject* o = panel.get();
  const UI_ShowGameInfo* info = o ? o->getComponentInChildren<UI_ShowGameInfo>(true) : nullptr;
  return info ? text(info->text) : nullptr;
}

void writeHud(nlohmann::json& out) {
  const UI_GameUI* hud = UI_GameUI::instance();
  const UI_LevelCompleteUI* complete = UI_LevelCompleteUI::instance();
  const UI_LevelLoseUI* lose = UI_LevelLoseUI::instance();
  const UI_PauseUI* pause = UI_PauseUI::instance();
  out["present"] = hud != nullptr;
  // The topmost screen the player sees.
  std::string panel = "none";
  if (shown(hud)) panel = "hud";
  if (shown(complete)) panel = "complete";
  if (shown(lose)) panel = "lose";
  if (shown(pause)) panel = "pause";
  const PlayerPositionTric* objective = eng::World::current().findComponent<PlayerPositionTric>();
  if (objective && ui::isShown(objective->ObjectivePanel) && panel != "pause") panel = "objective";
  out["panel"] = panel;
  out["objectiveText"] = objective ? text(objective->objText) : nullptr;
  // The result screens put the rifle away; it must not show under their buttons.
  const ShootingPlayerController* rig = ShootingPlayerController::instance();
  const eng::Transform* gun = rig ? rig->gunRoot.get() : nullptr;
  out["rifleShown"] = gun ? nlohmann::json(gun->sceneObject().activeInHierarchy()) : nlohmann::json(nullptr);
  if (hud) {
    out["scoreText"] = text(hud->scoreText);
    out["hitScoreText"] = text(hud->hitScoreText);
    out["hitShown"] = ui::isShown(hud->scoreHUDUI) && shown(hud);
    out["windText"] = text(hud->windText);
    out["scoreSlider"] = hud->scoreSlider ? nlohmann::json(hud->scoreSlider->value()) : nullptr;
    nlohmann::json stars = nlohmann::json::array();
    for (std::size_t i = 0; i < hud->stars.size(); ++i) stars.push_back(hud->starReached(i));
    out["starsReached"] = stars;
    out["bulletsText"] = infoText(hud->bulletUI);
    out["killsText"] = infoText(hud->killUI);
    out["killsShown"] = ui::isShown(hud->killUI) && shown(hud);
    out["timeText"] = infoText(hud->timeRaceUI);
    out["alertShown"] = ui::isShown(hud->alertUI) && shown(hud);
  }
  if (complete) {
    out["completeScoreText"] = text(complete->scoreText);
    out["completeStars"] = complete->starsShown();
    // The reward lines as they read now (they count up to their value when the screen comes).
    const eng::SceneObject& screen = complete->sceneObject();
    for (const UI_ShowGameInfo* info : screen.getComponentsInChildren<UI_ShowGameInfo>(true)) {
      if (info->infoType == UI_ShowGameInfo::InfoType::RewardCoin) out["completeCoinsText"] = text(info->text);
      if (info->infoType == UI_ShowGameInfo::InfoType::RewardExp) out["completeExpText"] = text(info->text);
    }
  }
  if (lose) {
    out["continueOffered"] = shown(lose) && ui::isShown(lose->watchVideoUI);
    out["watchVideo"] = lose->watchVideo;
  }
}

}  // namespace

FARSHOT_REGISTER(HudState) { eng::StateOut::add("hud", writeHud); }

}  // namespace farshot
