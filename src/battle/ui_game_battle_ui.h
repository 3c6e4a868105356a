#pragma once
// UI_Game_BattleUI: the battle HUD. Shows both sides (the leader of the round listed
// first), whose turn it is, the round scores, the shots left and the trophies of decided
// rounds. Owned by its object in a battle level scene; it only reads the game controller,
// its accounting and the two battle records, and stays subscribed to the controller's
// round and turn events for the life of the scene.
//
// The controller's own first frame opens the battle (it makes missing records and raises
// the first turn), and that may run before or after this panel's. So on its first frame
// the panel also takes the turn already under way, and it writes the names every frame.
// Once a round is decided and the match is over, the panel keeps showing that round
// (the controller has moved its round counter on to the next, empty one by then).
#include "engine/core/scene_object.h"

namespace eng {
class Text;
}  // namespace eng

namespace farshot {

class ShootingPlayer;
class UI_Game_BattlePlayerUI;

class UI_Game_BattleUI : public eng::Component {
 public:
  static constexpr const char* kMyName = "Me";
  static constexpr int kShotsPerSide = 5;  // shown as 5 - turn changes / 2

  eng::Ref<UI_Game_BattlePlayerUI> mPlayerUI;   // siblings under one parent: the child
  eng::Ref<UI_Game_BattlePlayerUI> aiPlayerUI;  // order is the display order
  eng::Ref<eng::Transform> currentPlayerFlash;
  eng::Ref<eng::Text> setText;   // shots left
  eng::Ref<eng::Text> setTime;   // scene data; not written here
  eng::Ref<eng::Text> roundText;  // whose turn; its object carries an Olo_TweenRuntime

  // Subscribed to GameController::onBattleRoundUpdate: `round` was just decided.
  void OnRoundUpdate(int round);
  // Subscribed to GameController::onPlayerChange: `changePlayer`'s turn begins.
  void OnPlayerChanger(ShootingPlayer* changePlayer);

  // The round whose scores are shown this frame.
  int shownRound() const;

  void onStart() override;
  void update() override;

 private:
  int decidedRound_ = -1;  // the last round the controller decided
  bool subscribed_ = false;
};

}  // namespace farshot
