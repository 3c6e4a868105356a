/*
 * Raises and lowers the scope picture once a frame and moves the eyebox shadow across it.
 * lateUpdate decides from the rig's status whether the tube shows; only then does it copy the lens
 * size, swap the reticle picture and advance the shadow. The shadow comes from comparing the main
 * camera's rotation with the one kept from the previous shown frame, so lowering the scope clears
 * that history. The rig is read through playerController and none of its state is changed.
 */
#include "shooter/scope_view.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shooter/shooting_red_dot.h"

namespace farshot {

std::string reticleSpriteName(std::string_view kind) { return "Textures/UI/Reticle" + std::string(kind); }

void ScopeView::onStart() {
  if (!playerController) playerController = sceneObject().getComponentInParent<ShootingPlayerController>();
}

bool ScopeView::tubeShown() const {
  const eng::RectTransform* t = tube.get();
  return t && t->sceneObject().activeInHierarchy();
}

bool ScopeView::looksThroughScope() const {
  using Status = ShootingPlayerController::PlayerGamingStatus;
  const ShootingPlayerController* rig = playerController.get();
  if (!rig || rig->isAIControl() || rig->m_isSlowMotion) return false;
  const Status s = rig->gamingStatus();
  if (s == Status::Aim) return true;
  // After the shot the view stays zoomed until the rig shows the gun camera again.
  const eng::Camera* gunCamera = rig->gunCamera();
  // Fire and BulletFly alone are not enough: an active gun camera means the rig has already
  // lowered the scope, and a missing one counts as lowered too.
  return (s == Status::Fire || s == Status::BulletFly) && gunCamera && !gunCamera->sceneObject().activeInHierarchy();
}

void ScopeView::lateUpdate() {
  eng::RectTransform* t = tube.get();
  if (!t) return;
  const bool show = looksThroughScope();
  if (t->sceneObject().activeSelf() != show) t->sceneObject().setActive(show);
  if (!show) {
    // Forgetting the last view keeps the turn made while the scope was down from reading as one
    // huge jump on the first frame it is up again.
    haveLastView_ = false;
    shadow_ = glm::vec2(0);
    return;
  }
  if (const eng::RectTransform* lens = reticle.get()) t->sizeDelta(lens->sizeDelta());
  showReticle();
  moveShadow();
}

void ScopeView::showReticle() {
  const ShootingPlayerController* rig = playerController.get();
  const ShootingRedDot* sight = rig ? rig->redDot() : nullptr;
  if (!sight) return;
  const std::string_view kind = reticleKindName(sight->reticle);
  // The sprite name is set only when the kind changes, not every frame.
  if (kind == reticleDrawn_) return;
  reticleDrawn_ = std::string(kind);
  if (eng::Image* image = pattern.get()) image->spriteName(reticleSpriteName(kind));
}

void ScopeView::moveShadow() {
  const ShootingPlayerController* rig = playerController.get();
  const eng::Camera* camera = rig ? rig->mainCamera() : nullptr;
  if (!camera) return;
  const glm::quat view = camera->transform().rotation();
  const float dt = eng::Time::unscaledDeltaTime();
  glm::vec2 want(0);
  // The first shown frame has nothing to compare with, and a zero dt would divide by zero. While
  // the game is paused the wanted offset stays zero, so the shadow settles on unscaled time.
  if (haveLastView_ && dt > 0 && eng::Time::timeScale() > 0) {
    // Where the view points now, seen from last frame's view: x right, y up.
    const glm::vec3 turned = glm::inverse(lastView_) * (view * glm::vec3(0, 0, 1));
    const glm::vec2 sideways(turned.x, turned.y);
    const float angle = std::atan2(glm::length(sideways), turned.z) * 57.29578f;
    // A view that has not turned gives a zero vector, which normalize cannot handle.
    if (angle > 0) {
      // A turn of 1 degree in 1/60 s is 60 degrees per second, so share is 0.5 and the wanted
      // offset 0.15 of the lens's width.
      const float share = std::min(angle / dt / kFullShadowSpeed, 1.0f);
      want = glm::normalize(sideways) * share * kMaxShadowShift;
    }
  }
  lastView_ = view;
  haveLastView_ = true;
  // The exponential keeps the settling speed independent of frame rate: at 1/60 s about 15% of the
  // gap closes per frame.
  shadow_ += (want - shadow_) * (1 - std::exp(-kShadowFollow * dt));
  if (glm::length(shadow_) < 1e-4f) shadow_ = glm::vec2(0);
  eng::RectTransform* shade = eyebox.get();
  if (!shade) return;
  // The window lags behind the turn, so the shadow shows on the leading side. The shadow's
  // picture is half again as wide as the lens (its anchors reach a quarter beyond each edge).
  shade->anchoredPosition(-shadow_ * shade->size() / 1.5f);
}

FARSHOT_REGISTER(ScopeView) {
  eng::registerComponent<ScopeView>("ScopeView")
      .field("pattern", &ScopeView::pattern)
      .field("eyebox", &ScopeView::eyebox)
      .field("tube", &ScopeView::tube)
      .field("reticle", &ScopeView::reticle)
      .field("playerController", &ScopeView::playerController);
}

}  // namespace farshot
