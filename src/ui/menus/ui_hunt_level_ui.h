#pragma once
// UI_Hunt_LevelUI: one level button of the hunt list, copied and refreshed by UI_HuntUI.
// Shows the level number, and the stars earned as one of three pictures (none earned: the
// one-star picture in translucent black); a locked level shows its lock panel, greyed.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_materials.h"

namespace farshot {

class GameLevel;

class UI_Hunt_LevelUI : public eng::Component {
 public:
  static constexpr eng::Color kNoStarColor{0, 0, 0, 0.4f};

  eng::SpritePtr star3Icon;
  eng::SpritePtr star2Icon;
  eng::SpritePtr star1Icon;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Image> starImage;
  eng::Ref<eng::SceneObject> unlockUI;
  eng::Ref<eng::SceneObject> lockUI;
  eng::Ref<GUI_Materials> m_guiMaterials;
  eng::Ref<GameLevel> m_level;

  GUI_Materials* gUI_Materials();
  GameLevel* level() const { return m_level.get(); }

  // A null level is ignored.
  void SetLevel(GameLevel* setLevel);
};

}  // namespace farshot
