/*
 * Writes one side's name, score and trophies into its widgets, skipping unset references so that a
 * panel may lack some of them.
 */
#include "battle/ui_game_battle_player_ui.h"

#include <string>

#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace farshot {

void UI_Game_BattlePlayerUI::SetRoundWin(int round) {
  // With three trophies, rounds 0 to 2 pass; the check also keeps a negative round from becoming a
  // huge index in the cast below.
  if (round < 0 || round >= static_cast<int>(trophys.size())) return;
  if (eng::Image* trophy = trophys[static_cast<std::size_t>(round)].get()) trophy->color(kTrophyColor);
}

void UI_Game_BattlePlayerUI::SetName(const std::string& name) {
  // The battle HUD calls this on every update, so equal text is not written again.
  if (eng::Text* label = playerNameText.get(); label && label->text() != name) label->text(name);
}

void UI_Game_BattlePlayerUI::SetScore(int score) {
  const std::string text = std::to_string(score);
  if (eng::Text* label = scoreText.get(); label && label->text() != text) label->text(text);
}

FARSHOT_REGISTER(UI_Game_BattlePlayerUI) {
  eng::registerComponent<UI_Game_BattlePlayerUI>("UI_Game_BattlePlayerUI")
      .field("playerIcon", &UI_Game_BattlePlayerUI::playerIcon)
      .field("trophys", &UI_Game_BattlePlayerUI::trophys)
      .field("playerNameText", &UI_Game_BattlePlayerUI::playerNameText)
      .field("scoreText", &UI_Game_BattlePlayerUI::scoreText);
}

}  // namespace farshot
