#pragma once
// UI_ButtonTabGroup: the menu's bottom tab bar, a layout group that lays out nothing (tab
// places are scene data) but refreshes its tabs whenever layout measures it. It keeps one
// of the five main screens visible; the choice is class-wide, so coming back to the menu
// from a level shows the screen left last (the battle screen on the first visit).
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/layout_group.h"
#include "ui/menus/ui_button_tab.h"

namespace farshot {

class UI_ButtonTabGroup : public eng::LayoutGroup {
 public:
  using UIType = UI_ButtonTab::UIType;

  float buttonHigh = 100;
  std::vector<eng::Ref<UI_ButtonTab>> buttons;
  float groupWidth = 1080;
  static inline UIType m_currentButtonID = UIType::Battle;

  static UIType currentButtonID() { return m_currentButtonID; }

  void onStart() override;

  void ShowUI(UIType type);
  void button_Onlick(eng::SceneObject* go);
  // Hides every main screen that exists.
  void HideUI();
  static void SetUIActive(UIType uiID, bool isShow);
  void ResetButtons();
  // Takes a main screen's tab off the bar (a mode this build cannot play); the others share it.
  void DropTab(UIType type);

  void measureHorizontal() override;
};

}  // namespace farshot
