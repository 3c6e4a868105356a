#pragma once
// ScopeView: the look of the aimed view, on the scope overlay beside UI_RedDotUI. The tube is
// the lens (the size UI_RedDotUI gives the overlay's reticle rectangle, the lens's share of the
// screen, times the tube's own scale) with its vignette, the live sight's reticle pattern, the
// eyebox shadow and the dark screen around it. It is up while the player looks through the
// scope: from Aim until the rig lowers it (the shot's flight included, while the gun camera is
// still off), never for the computer or the slow-motion chase. When the view turns fast the eye
// falls off the eyebox: a crescent of the tube's shadow crosses the lens on the side the view
// turns to, fading as the view settles.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/scene_object.h"
#include "shooter/shooting_player_controller.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace farshot {

class ScopeView : public eng::Component {
 public:
  // View speed (degrees per second) at which the shadow reaches its full offset.
  static constexpr float kFullShadowSpeed = 120.0f;
  // The farthest the shadow moves, as a share of the lens's width.
  static constexpr float kMaxShadowShift = 0.3f;
  // How fast the shadow follows the view speed (per second): the eye finds the eyebox again.
  static constexpr float kShadowFollow = 10.0f;

  eng::Ref<eng::Image> pattern;          // the reticle pattern, filling the lens
  eng::Ref<eng::RectTransform> eyebox;   // the shadow, centred on the lens when the eye is home
  eng::Ref<eng::RectTransform> tube;     // shown while looking through the scope
  eng::Ref<eng::RectTransform> reticle;  // the overlay's reticle rectangle the tube takes its size from
  eng::Ref<ShootingPlayerController> playerController;

  // The reticle the lens shows now ("" before the rig has a sight), and the shadow's offset
  // as a share of the lens's width (0 when the eye is on the eyebox).
  const std::string& reticleDrawn() const { return reticleDrawn_; }
  bool tubeShown() const;
  glm::vec2 shadowShift() const { return shadow_; }

  void onStart() override;
  void lateUpdate() override;

 private:
  bool looksThroughScope() const;
  void showReticle();
  void moveShadow();

  std::string reticleDrawn_;
  glm::vec2 shadow_{0};
  glm::quat lastView_{1, 0, 0, 0};
  bool haveLastView_ = false;
};

// The picture of a reticle kind by name ("Duplex" → "Textures/UI/ReticleDuplex").
std::string reticleSpriteName(std::string_view kind);

}  // namespace farshot
