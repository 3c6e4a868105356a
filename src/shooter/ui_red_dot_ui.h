#pragma once
// UI_RedDotUI: the scope overlay seen while the player aims (the gun camera is off then):
// a reticle sized to the lens's share of the screen and the score the shot would make.
// One component on the overlay's rectangle, placed below the rig; hidden at start, shown
// when the player (never the computer) enters Aim, hidden on any other status and on
// every reset of the rig.
#include <glm/vec2.hpp>

#include "engine/core/scene_object.h"
#include "shooter/shooting_player_controller.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace farshot {

class UI_RedDotUI : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> ui;        // the group shown while aiming
  eng::Ref<eng::Image> slider;          // its object's active state switches the reticle sizing on
  eng::Ref<eng::Text> targetNameText;   // the prospective score
  eng::Ref<eng::RectTransform> redDot;  // the reticle, sized to the lens
  eng::Ref<ShootingPlayerController> playerController;
  eng::Ref<eng::RectTransform> m_rect;  // the screen area
  glm::vec2 screenSize{0};

  void OnPlayerGamingStatusChange(ShootingPlayerController::PlayerGamingStatus changeStatus);
  void OnPlayerReset();

  void onStart() override;
  void update() override;

 private:
  void showUI(bool show);
};

}  // namespace farshot
