#pragma once
// UI_PauseUI: the pause screen of a level scene (Main / Continue / Restart), opened by the
// HUD's pause button. While shown the game clock stands still (time scale 0); hiding it
// restarts the clock, and since the panel hides itself on its first frame every level
// starts at time scale 1.
#include "engine/core/handle.h"
#include "kit/olo_component_singleton_object.h"

namespace farshot {

class GUI_Button;

class UI_PauseUI : public Olo_ComponentSingletonObject<UI_PauseUI> {
 public:
  eng::Ref<GUI_Button> mainButton;
  eng::Ref<GUI_Button> restartButton;      // continue playing
  eng::Ref<GUI_Button> restartButtonGame;  // restart the level

  void onEnable() override;
  void onStart() override;
  void Show() override;
  void Hide() override;

  void mainButton_OnClick(eng::SceneObject* go);
  void restartButton_OnClick(eng::SceneObject* go);
  void restartButtonGame_OnClick(eng::SceneObject* go);
};

}  // namespace farshot
