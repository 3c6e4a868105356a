#pragma once
// UI_HuntUI: the menu's hunt-level list, a singleton screen the tab bar shows and hides.
// Its group and level buttons are built on the first show and refreshed on every show and
// group change; the selection (last unlocked level, else the one chosen before) lives as
// long as the screen. Play hands the selection over and goes through the loading screen.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "kit/olo_component_singleton_object.h"

namespace farshot {

class GameLevel;
class GameLevelManager;
class UI_Hunt_GroupUI;
class UI_Hunt_LevelUI;

class UI_HuntUI : public Olo_ComponentSingletonObject<UI_HuntUI> {
 public:
  static constexpr const char* kLockText = "Not yet unlocked";

  eng::Ref<GameLevelManager> levelManager;
  eng::Ref<eng::Transform> groupRoot;
  eng::Ref<eng::Transform> levelRoot;
  eng::Ref<eng::Transform> comingSoonUI;
  eng::Ref<UI_Hunt_GroupUI> groupUI;  // template
  eng::Ref<UI_Hunt_LevelUI> levelUI;  // template
  eng::Ref<eng::SceneObject> unlockUI;
  eng::Ref<eng::SceneObject> lockUI;
  eng::Ref<GUI_Button> playButton;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> killText;
  eng::Ref<eng::Text> lockText;
  std::vector<eng::Ref<eng::Text>> starTexts;
  eng::Ref<eng::Image> groupImage;
  std::vector<eng::SpritePtr> groupSprites;
  std::vector<eng::Ref<UI_Hunt_GroupUI>> groupUIs;
  std::vector<eng::Ref<UI_Hunt_LevelUI>> levelUIs;
  int currentGroupID = 0;
  eng::Ref<GameLevel> currentLevel;

  void Show() override;
  void Hide() override { Olo_ComponentSingletonObject::Hide(); }
  void ShowGroupLevel(int groupID);
  void ShowLevelInfo();
  void GroupOnClick(eng::SceneObject* go);
  void LevelOnClick(eng::SceneObject* go);
  void playButton_OnClick(eng::SceneObject* go);

 private:
  void Refresh();
};

}  // namespace farshot
