#pragma once
// UI_Game_BattleCompleteUI: the battle's result panel: both sides with their won rounds,
// the round tally ("2:1"), the title and the winner's marker. Owned by its object inside
// the level-complete screen, which calls Show() when a battle ends; it reads the two
// battle records only then.
#include "engine/core/scene_object.h"

namespace eng {
class Text;
}  // namespace eng

namespace farshot {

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

  // Fills the panel from GameController::mPlayer and oPlayer (a missing record has won
  // no round).
  void Show();
};

}  // namespace farshot
