#pragma once
// UI_GameUI_GameBoosterUI: one booster button of the HUD (clear wind, maximum zoom, score
// bonus), on the button's own object in the level scene. A booster is usable once per
// level scene, and only when the player owned one at scene start; used or missing, the
// panel stays grayed.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "kit/widgets/gui_button.h"
#include "profile/shooting_game_booster.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace farshot {

class GUI_Materials;

class UI_GameUI_GameBoosterUI : public eng::Component {
 public:
  eng::Ref<GUI_Button> button;
  eng::Ref<ShootingGameBooster> booster;
  eng::Ref<eng::SceneObject> countUI;
  eng::Ref<eng::Text> countText;
  eng::Ref<eng::Image> icon;
  eng::Ref<GUI_Materials> guiMaterials;
  bool haveBooster = true;

  void onStart() override;
  void update() override;

  // Spends one booster and sets its flag on the rig; false when none is left, it is
  // already in use, or there is no rig to take it.
  bool UseBooster();
  void SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent);
  void SetGrayShader();
  ShootingGameBooster::BoosterType boosterType() const;
};

}  // namespace farshot
