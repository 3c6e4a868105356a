#pragma once
// UI_GamingUIManager: the bridge from the game controller's status change to the result
// screens of a level scene. Losing swaps the HUD for the lose screen at once; winning
// hides the HUD after 0.4 s and shows the complete screen 0.6 s later (game time), so the
// last hit can be seen. Subscribes when first active; ends with the scene.
#include "engine/core/sequence.h"
#include "match/game_controller.h"

namespace farshot {

class UI_GamingUIManager : public eng::Component {
 public:
  static constexpr float kHideHudDelay = 0.4f;
  static constexpr float kShowCompleteDelay = 0.6f;

  void onStart() override;
  void OnGameStatusChange(GameController::GameStatus status);

 private:
  eng::Sequence ShowComplete();
};

}  // namespace farshot
