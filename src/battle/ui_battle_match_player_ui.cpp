/*
 * Pushes matchmaking state into optional labels and a searching indicator, skipping any reference
 * that is unset. Matching and Matched switch the same indicator on and off, and starting the
 * component also switches it off.
 */
#include "battle/ui_battle_match_player_ui.h"

#include "match/shooting_player.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/olo_tools.h"

namespace farshot {

void UI_Battle_MatchPlayerUI::onStart() { showMatching(false); }

void UI_Battle_MatchPlayerUI::Matching() { showMatching(true); }

void UI_Battle_MatchPlayerUI::Matched() { showMatching(false); }

void UI_Battle_MatchPlayerUI::showMatching(bool show) {
  if (eng::SceneObject* indicator = matchingUI.get()) indicator->setActive(show);
}

void UI_Battle_MatchPlayerUI::SetMPlayerData(const ShootingPlayer*) {
  if (eng::Text* label = mPlayerName.get()) label->text("Me");
}

void UI_Battle_MatchPlayerUI::SetOPlayerData(const ShootingPlayer* data) {
  // A null record clears the label, so the name of an earlier opponent does not linger.
  if (eng::Text* label = oPlayerName.get()) label->text(data ? data->playerName : std::string());
}

void UI_Battle_MatchPlayerUI::SetMatchTime(int setTime) {
  matchTime = setTime;
  const std::string text = Olo_Tools::TimeString(setTime, 2);
  // UI_BattleUI passes the time on every update of a search, but the text changes only once a
  // second, so an unchanged label is left alone.
  if (eng::Text* label = matchTimeText.get(); label && label->text() != text) label->text(text);
}

FARSHOT_REGISTER(UI_Battle_MatchPlayerUI) {
  eng::registerComponent<UI_Battle_MatchPlayerUI>("UI_Battle_MatchPlayerUI")
      .field("mPlayerIcon", &UI_Battle_MatchPlayerUI::mPlayerIcon)
      .field("mPlayerName", &UI_Battle_MatchPlayerUI::mPlayerName)
      .field("oPlayerIcon", &UI_Battle_MatchPlayerUI::oPlayerIcon)
      .field("oPlayerName", &UI_Battle_MatchPlayerUI::oPlayerName)
      .field("matchTimeText", &UI_Battle_MatchPlayerUI::matchTimeText)
      .field("matchingUI", &UI_Battle_MatchPlayerUI::matchingUI)
      .field("matchTime", &UI_Battle_MatchPlayerUI::matchTime);
}

}  // namespace farshot
