/*
 * Fills the result panel in one pass when Show() is called. It first tallies won rounds from both
 * player records, then uses the two tallies to pick the title and place the markers on the
 * winner's panel. After that it adds the point totals, the win count with its change, the ladder
 * stage and the reward. Widgets, player records and match accounting may each be absent: what
 * depends on them is skipped or shown as zero or empty text.
 */
#include "battle/ui_game_battle_complete_ui.h"

#include <string>

#include "match/shooting_player.h"
#include "battle/ui_game_battle_player_ui.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levels/battle_stage_manager.h"
#include "match/game_controller.h"
#include "match/gaming_data.h"
#include "profile/player_data_manager.h"

namespace farshot {
namespace {

// Adds up the scores of all rounds in the record; a missing record totals 0.
int totalScore(const ShootingPlayer* side) {
  int total = 0;
  if (side)
    for (const ShootingPlayer::RoundData& round : side->rounds) total += round.score;
  return total;
}

}  // namespace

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
    // Each side's own record is asked, so a round that neither record marks as won adds to neither
    // tally. The counting does not depend on the panels being there.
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
  // Equal tallies, including 0:0, keep the tie title. The markers are switched off explicitly
  // because an earlier Show() or the scene may have left them on.
  if (myWins == theirWins) {
    for (eng::SceneObject* marker : markers)
      if (marker) marker->setActive(false);
  } else {
    // Null when the winning side has no panel; the markers are then switched on but stay where
    // they are.
    const UI_Game_BattlePlayerUI* winner = myWins > theirWins ? mine : theirs;
    // The panel was hidden until now: lay its rectangles out before reading where it is.
    if (const auto* rect = winner ? winner->getComponent<eng::RectTransform>() : nullptr) rect->worldCorners();
    for (eng::SceneObject* marker : markers) {
      if (!marker) continue;
      marker->setActive(true);
      // A rectangle that has never been laid out would take the move for its first layout
      // and put itself back at its anchors: lay it out first, then move it.
      if (const auto* rect = marker->getComponent<eng::RectTransform>()) rect->worldCorners();
      if (winner) marker->transform().position(winner->transform().position());
    }
    title = myWins > theirWins ? kWinTitle : kLoseTitle;
  }
  if (eng::Text* label = titleText.get()) label->text(title);

  // The points behind the tally: with one round a battle, "1:0" alone says little.
  if (mine) mine->SetScore(totalScore(me));
  if (theirs) theirs->SetScore(totalScore(them));
  const GameController* controller = GameController::instance();
  // Without a controller or its match data the move reads as 0 and the reward line stays empty.
  const GamingData* data = controller ? controller->gamingData() : nullptr;
  const int winCount = PlayerDataManager::inter().winCount();
  if (eng::Text* label = winCountText.get()) label->text(winCountLine(winCount, data ? data->winCountMove : 0));
  showStage(winCount);
  if (eng::Text* label = rewardText.get()) {
    const int gold = data ? data->rewardCoin() : 0;
    const int exp = data ? data->rewardExp() : 0;
    // One non-zero part is enough to show both: 300 gold and no experience read "+300 Gold   +0
    // Exp".
    label->text(gold > 0 || exp > 0 ? "+" + std::to_string(gold) + " Gold   +" + std::to_string(exp) + " Exp"
                                    : std::string());
  }
}

// Shows the stage for the given win count. A missing ladder is a permitted setup and returns
// silently, while a ladder that yields no stage is logged and leaves icon and text untouched.
void UI_Game_BattleCompleteUI::showStage(int winCount) {
  const BattleStageManager* ladder = battleStageManager.get();
  if (!ladder) return;
  int startCount = 0;
  const BattleStage::Stage* stage = ladder->GetStage(winCount, startCount);
  if (!stage) {
    eng::log::error("UI_Game_BattleCompleteUI: no battle stage for ", winCount, " wins; the stage stays blank");
    return;
  }
  if (eng::Image* icon = stageImage.get()) icon->sprite(stage->icon());
  // A star count below 1 means there is no total to show, so the earned count stands alone after
  // an "X" instead of as a fraction.
  if (eng::Text* label = stageText.get())
    label->text(stage->starCount() < 1 ? stage->name() + " X" + std::to_string(startCount)
                                       : stage->name() + " " + std::to_string(startCount) + "/" +
                                             std::to_string(stage->starCount()));
}

std::string UI_Game_BattleCompleteUI::winCountLine(int winCount, int move) {
  // to_string writes a minus sign but no plus, so the plus is added for gains only: 1 gives "+1",
  // -1 gives "-1" and 0 gives "0".
  const std::string shown = move > 0 ? "+" + std::to_string(move) : std::to_string(move);
  return "Wins: " + std::to_string(winCount) + " (" + shown + ")";
}

FARSHOT_REGISTER(UI_Game_BattleCompleteUI) {
  eng::registerComponent<UI_Game_BattleCompleteUI>("UI_Game_BattleCompleteUI")
      .field("mPlayerUI", &UI_Game_BattleCompleteUI::mPlayerUI)
      .field("oPlayerUI", &UI_Game_BattleCompleteUI::oPlayerUI)
      .field("titleText", &UI_Game_BattleCompleteUI::titleText)
      .field("scoreText", &UI_Game_BattleCompleteUI::scoreText)
      .field("flash", &UI_Game_BattleCompleteUI::flash)
      .field("winUI", &UI_Game_BattleCompleteUI::winUI)
      .field("winCountText", &UI_Game_BattleCompleteUI::winCountText)
      .field("rewardText", &UI_Game_BattleCompleteUI::rewardText)
      .field("battleStageManager", &UI_Game_BattleCompleteUI::battleStageManager)
      .field("stageImage", &UI_Game_BattleCompleteUI::stageImage)
      .field("stageText", &UI_Game_BattleCompleteUI::stageText);
}

}  // namespace farshot
