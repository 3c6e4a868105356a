#pragma once
// UI_GameLevel_LevelIcon: one target level's button in the target-level list. The list
// copies the icon template per level and calls SetLevel; the icon shows the level's number
// and stars when unlocked, the lock panel and the grey look when locked.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "kit/widgets/gui_materials.h"

namespace farshot {

class GameLevel;

class UI_GameLevel_LevelIcon : public eng::Component {
 public:
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Image> starLevel;
  std::vector<eng::SpritePtr> starLevelSprite;  // element k: k + 1 stars
  eng::Ref<eng::SceneObject> unlockUI;
  eng::Ref<eng::SceneObject> lockUI;
  eng::Ref<GameLevel> m_Level;
  eng::Ref<GUI_Button> button;
  eng::Ref<GUI_Materials> gui_Materials;

  GameLevel* getLevel() const { return m_Level.get(); }

  void onCreate() override;
  // Loads the level's progress and shows it. A null level is ignored.
  void SetLevel(GameLevel* level);
  void SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent);
};

}  // namespace farshot
