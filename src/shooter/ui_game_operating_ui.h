#pragma once
// UI_GameOperatingUI: shows the on-screen button group only in the Button control scheme.
// One component in the level's HUD; the scheme is read once, when it first becomes active.
#include "engine/core/scene_object.h"

namespace farshot {

class UI_GameOperatingUI : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> buttonUI;  // the button group

  void onStart() override;
};

}  // namespace farshot
