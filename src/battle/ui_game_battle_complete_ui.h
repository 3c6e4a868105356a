#pragma once
// UI_Game_BattleCompleteUI: the battle's result panel: both sides with their won rounds
// and points, the round tally ("2:1"), the title, the winner's marker, and what the battle
// did to the profile (the win count and its move, the reward). Owned by its object inside
// the level-complete screen, which calls Show() when a battle ends; it reads the two
// battle records, the match accounting and the profile only then.
#include <string>

#include "engine/core/scene_object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace farshot {

class BattleStageManager;
class UI_Game_BattlePlayerUI;

class UI_Game_BattleCompleteUI : public eng::Component {
 public:
  static constexpr const char* kWinTitle = "YOU WIN!";
  static constexpr const char* kLoseTitle = "YOU LOSE!";
  static constexpr const char* kTieTitle = "LEVEL THE SCORE";

  eng::Ref<UI_Game_BattlePlayerUI> mPlayerUI;
  eng::Ref<UI_Game_BattlePlayerUI> oPlayerUI;
  eng::Ref<eng::Text> titleText;
  eng::Ref<eng::Text> scoreText;
  eng::Ref<eng::SceneObject> flash;  // the two winner markers
  eng::Ref<eng::SceneObject> winUI;
  eng::Ref<eng::Text> winCountText;  // "Wins: 4 (+1)"; optional
  eng::Ref<eng::Text> rewardText;    // "+300 Gold   +300 Exp", empty without a reward; optional
  // The stage the win count now stands in (the battle ladder); all three optional.
  eng::Ref<BattleStageManager> battleStageManager;
  eng::Ref<eng::Image> stageImage;
  eng::Ref<eng::Text> stageText;  // "Bronze I 2/3", or "Gold X5" for an open-ended stage

  // Fills the panel from GameController::mPlayer and oPlayer (a missing record has won
  // no round).
  void Show();

  // The win-count line: the count after the battle and its move, "+1", "-1" or "0".
  static std::string winCountLine(int winCount, int move);

 private:
  void showStage(int winCount);
};

}  // namespace farshot
