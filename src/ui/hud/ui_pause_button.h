#pragma once
// UI_PauseButton: a pause button placed apart from the HUD's own (the battle panel has
// one). On click it opens the level's pause screen and asks for the pause placement, as
// the HUD's pause button does. Owned by the button's object; binds the button on start.
#include "engine/core/scene_object.h"

namespace farshot {

class UI_PauseButton : public eng::Component {
 public:
  void onStart() override;
  void OnClick(eng::SceneObject* go);
};

}  // namespace farshot
