#pragma once
// UI_MainTopUI: the menu's top bar: gold, player level and experience, refreshed every
// frame from the profile; the coin button opens the store tab, the gear the settings panel.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"

namespace farshot {

class UI_ButtonTabGroup;

class UI_MainTopUI : public eng::Component {
 public:
  eng::Ref<eng::Text> goldText;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> expText;
  eng::Ref<eng::Slider> expScrollbar;
  eng::Ref<GUI_Button> moreCoinButton;
  eng::Ref<GUI_Button> settingButton;
  eng::Ref<UI_ButtonTabGroup> buttonGroup;

  void update() override;
  void moreCoinButton_OnClick(eng::SceneObject* go);
  void settingButton_OnClick(eng::SceneObject* go);
};

}  // namespace farshot
