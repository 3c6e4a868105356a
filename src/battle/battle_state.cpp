// The "battle" section of --state-out: what the battle HUD and the battle menu show, so
// scripted runs can check the screens and not only the records behind them.
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "battle/ui_battle_match_player_ui.h"
#include "battle/ui_battle_ui.h"
#include "battle/ui_game_battle_complete_ui.h"
#include "battle/ui_game_battle_player_ui.h"
#include "battle/ui_game_battle_ui.h"
#include "engine/app/state_out.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_materials.h"

namespace farshot {
namespace {

// A missing text widget becomes JSON null, while an existing one with no text becomes "", so a
// script can tell the two apart.
nlohmann::json label(const eng::Ref<eng::Text>& text) { return text ? nlohmann::json(text->text()) : nullptr; }

nlohmann::json side(const UI_Game_BattlePlayerUI* panel) {
  if (!panel) return nullptr;
  nlohmann::json trophies = nlohmann::json::array();
  // One boolean per trophy image, true when its red, green and blue exactly equal kTrophyColor;
  // alpha is ignored, so a fade does not change the answer. Three images with the first two in
  // that colour give [true, true, false]. A missing image counts as false and keeps its place in
  // the list.
  for (const auto& t : panel->trophys) {
    const eng::Color c = t ? t->color() : eng::Color{};
    const eng::Color y = UI_Game_BattlePlayerUI::kTrophyColor;
    trophies.push_back(t && c.r == y.r && c.g == y.g && c.b == y.b);
  }
  return {{"name", label(panel->playerNameText)},
          {"score", label(panel->scoreText)},
          {"siblingIndex", panel->transform().siblingIndex()},
          {"trophies", trophies}};
}

// The three parts are independent, and each is null when its component is not found. A component
// that is found but hidden still writes its fields, so read "shown" or "panelShown" before
// trusting the texts to be on screen.
void writeBattle(nlohmann::json& out) {
  const UI_Game_BattleUI* hud = eng::World::current().findComponent<UI_Game_BattleUI>(true);
  if (hud)
    out["hud"] = {{"shown", hud->sceneObject().activeInHierarchy()},
                  {"shotsLeft", label(hud->setText)},
                  {"roundText", label(hud->roundText)},
                  {"roundShown", hud->roundText && hud->roundText->sceneObject().activeInHierarchy()},
                  {"me", side(hud->mPlayerUI.get())},
                  {"opponent", side(hud->aiPlayerUI.get())}};
  else
    out["hud"] = nullptr;
  const UI_Game_BattleCompleteUI* result = eng::World::current().findComponent<UI_Game_BattleCompleteUI>(true);
  if (result) {
    const eng::SceneObject* marker = result->winUI.get();
    // Which side the winner's marker stands on, as drawn.
    nlohmann::json markerOn = nullptr;
    // Compares positions with a tolerance of 1 unit: a marker 0.4 away from a panel is on it, one
    // 1.0 away is not.
    const auto on = [&](const UI_Game_BattlePlayerUI* panel) {
      return marker && panel && glm::distance(marker->transform().position(), panel->transform().position()) < 1.0f;
    };
    // The player's side is tested first and wins if both panels are within range. An active marker
    // near neither leaves markerOn null while winnerMarked is true.
    if (marker && marker->activeSelf()) {
      if (on(result->mPlayerUI.get())) markerOn = "me";
      else if (on(result->oPlayerUI.get())) markerOn = "opponent";
    }
    out["result"] = {{"shown", result->sceneObject().activeInHierarchy()},
                     {"title", label(result->titleText)},
                     {"tally", label(result->scoreText)},
                     {"winCount", label(result->winCountText)},
                     {"reward", label(result->rewardText)},
                     {"stage", label(result->stageText)},
                     {"winnerMarked", marker && marker->activeSelf()},
                     {"markerOn", markerOn},
                     {"me", side(result->mPlayerUI.get())},
                     {"opponent", side(result->oPlayerUI.get())}};
  } else {
    out["result"] = nullptr;
  }
  const UI_BattleUI* menu = UI_BattleUI::instance();
  if (menu) {
    // The match panel may be absent while the menu exists; its texts are then null and panelShown
    // is false.
    const UI_Battle_MatchPlayerUI* panel = menu->matchUI.get();
    // The stars the stage lights: the ladder's answer as the player sees it.
    int lit = 0;
    // A star counts only if it is active itself and carries a GUI_Materials that is not gray: five
    // active stars with two gray give 3. Inactive parents are not considered, so the count holds
    // while the menu is hidden.
    for (const auto& star : menu->stars) {
      const GUI_Materials* look = star ? star->getComponent<GUI_Materials>() : nullptr;
      if (star && star->activeSelf() && look && !look->isGray) ++lit;
    }
    out["menu"] = {{"status", battleStatusName(menu->status)},
                   {"waitMatchTime", menu->waitMatchTime},
                   {"matchTime", panel ? label(panel->matchTimeText) : nullptr},
                   {"opponent", panel ? label(panel->oPlayerName) : nullptr},
                   {"panelShown", panel && panel->sceneObject().activeInHierarchy()},
                   {"stage", label(menu->stageName)},
                   {"starsLit", lit}};
  } else {
    out["menu"] = nullptr;
  }
}

}  // namespace

FARSHOT_REGISTER(BattleState) { eng::StateOut::add("battle", writeBattle); }

}  // namespace farshot
