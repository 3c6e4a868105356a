#include "battle/ui_game_battle_complete_ui.h"

#include <string>

#include "battle/shooting_player.h"
#include "battle/ui_game_battle_player_ui.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/text.h"
#include "match/game_controller.h"

namespace farshot {

void UI_Game_BattleCompleteUI::Show() {
  const ShootingPlayer* me = GameController::mPlayer.get();
  const ShootingPlayer* them = GameController::oPlayer.get();
  UI_Game_BattlePlayerUI* mine = mPlayerUI.get();
  UI_Game_BattlePlayerUI* theirs = oPlayerUI.get();
  int myWins = 0;
  int theirWins = 0;
  for (int round = 0; round < ShootingPlayer::kRoundCount; ++round) {
    if (mine) mine->SetName("Me");
    if (theirs) theirs->SetName(them ? them->playerName : std::string());
    if (me && me->GetRoundWin(round)) {
      if (mine) mine->SetRoundWin(round);
      ++myWins;
    }
    if (them && them->GetRoundWin(round)) {
      if (theirs) theirs->SetRoundWin(round);
      ++theirWins;
    }
  }
  if (eng::Text* label = scoreText.get()) label->text(std::to_string(myWins) + ":" + std::to_string(theirWins));

  eng::SceneObject* markers[] = {flash.get(), winUI.get()};
  std::string title = kTieTitle;
  if (myWins == theirWins) {
    for (eng::SceneObject* marker : markers)
      if (marker) marker->setActive(false);
  } else {
    const UI_Game_BattlePlayerUI* winner = myWins > theirWins ? mine : theirs;
    for (eng::SceneObject* marker : markers) {
      if (!marker) continue;
      marker->setActive(true);
      if (winner) marker->transform().position(winner->transform().position());
    }
    title = myWins > theirWins ? kWinTitle : kLoseTitle;
  }
  if (eng::Text* label = titleText.get()) label->text(title);
}

FARSHOT_REGISTER(UI_Game_BattleCompleteUI) {
  eng::registerComponent<UI_Game_BattleCompleteUI>("UI_Game_BattleCompleteUI")
      .field("mPlayerUI", &UI_Game_BattleCompleteUI::mPlayerUI)
      .field("oPlayerUI", &UI_Game_BattleCompleteUI::oPlayerUI)
      .field("titleText", &UI_Game_BattleCompleteUI::titleText)
      .field("scoreText", &UI_Game_BattleCompleteUI::scoreText)
      .field("flash", &UI_Game_BattleCompleteUI::flash)
      .field("winUI", &UI_Game_BattleCompleteUI::winUI);
}

}  // namespace farshot
