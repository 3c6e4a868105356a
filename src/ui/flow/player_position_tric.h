#pragma once
// PlayerPositionTric: lets one level scene serve several levels. When first active it
// moves its own object to the current level's shooting position, shows that level's
// marker and, 0.7 s of game time later, freezes the game (time scale 0.001, not 0, so
// nothing that waits on game time breaks) behind the objective panel. The panel's play
// button (the first GUI_Button under the panel) calls HideObjective(). Lives in the level scene.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace eng {
class Text;
}

namespace farshot {

class PlayerPositionTric : public eng::Component {
 public:
  static constexpr float kShowDelay = 0.7f;
  static constexpr float kObjectiveTimeScale = 0.001f;

  std::vector<eng::Ref<eng::SceneObject>> pos;  // by levelID; inactive until chosen
  int levelNum = 0;
  eng::Ref<eng::SceneObject> ObjectivePanel;
  eng::Ref<eng::SceneObject> GamePlayUI;
  eng::Ref<eng::Text> objText;
  std::vector<std::string> objectives;  // by levelID, like pos

  void onStart() override;
  // An index outside pos (or a missing marker) changes nothing.
  void playerPositionHandler(int num);
  void ShowObjective();
  void HideObjective();
};

}  // namespace farshot
