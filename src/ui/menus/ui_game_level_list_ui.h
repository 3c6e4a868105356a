#pragma once
// UI_GameLevelListUI: the menu's target-level list, a singleton screen the tab bar shows and
// hides. On creation it builds one icon per level of its catalogue, one level grid per
// group (the carousel pages through the grids and starts on unlockGroupID), and selects
// the last unlocked level; the play button hands the selected level over and loads its
// scene. Built once per menu-scene load.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "kit/layout/gui_scroll_child_center.h"
#include "kit/olo_component_singleton_object.h"
#include "kit/layout/ui_game_level_list_ui_slots.h"

namespace farshot {

class GameLevelManager;
class UI_GameLevel_LevelIcon;

class UI_GameLevelListUI : public Olo_ComponentSingletonObject<UI_GameLevelListUI>,
                           public UI_GameLevelListUI_Slots {
 public:
  static constexpr float kGroupCellHeight = 2400;
  static constexpr float kLevelSpacingCap = 230;
  static constexpr float kLevelSpacingY = 157;

  eng::Ref<GameLevelManager> levelManager;
  eng::Ref<UI_GameLevel_LevelIcon> levelIcon;  // template
  eng::Ref<eng::Transform> levelGroupRoot;
  eng::Ref<eng::Transform> levelRoot;  // group 0's grid; copied for the others
  eng::Ref<eng::Transform> lastFlash;
  eng::Ref<eng::Text> levelName;
  std::vector<eng::Ref<eng::Text>> starScoreText;  // 3
  eng::Ref<GUI_Button> playButton;
  int currentGroupID = 0;
  eng::Ref<UI_GameLevel_LevelIcon> lastUnlockIcon;
  eng::Ref<eng::Image> groupImage;
  std::vector<eng::SpritePtr> groupSprites;
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<GUI_ScrollChildCenter> childCenter;

  void onCreate() override;

  void ShowGroup(int index, eng::Transform* root);
  UI_GameLevel_LevelIcon* GetLevelIcon(eng::Transform* root);
  void ShowLevelInfo(UI_GameLevel_LevelIcon* icon);
  void LevelIcon_OnClick(eng::SceneObject* go);
  void PlayButton_OnClick(eng::SceneObject* go);

  // The icons built, in catalogue order (for the tests and the inspector).
  const std::vector<eng::Ref<UI_GameLevel_LevelIcon>>& icons() const { return icons_; }

 private:
  std::vector<eng::Ref<UI_GameLevel_LevelIcon>> icons_;
};

}  // namespace farshot
