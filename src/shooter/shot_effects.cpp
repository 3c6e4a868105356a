/*
 * Turns a shot into visible effects in two stages. OnFire runs on the rig's onFire event, spawns
 * the flash and smoke at once, and queues a Landing for each impact still to come. update() then
 * watches each Landing's bullet and spawns the impact when the bullet gets there. A Landing holds
 * the address of one of this component's template fields, so effects are chosen when the shot is
 * fired but shown later.
 */
#include "shooter/shot_effects.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"
#include "match/fire_data.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/camera_kick.h"
#include "shooter/shooting_player_controller.h"
#include "targets/shooting_target.h"

namespace farshot {

namespace {

// A miss ends on a surface when the eye's ray meets a collider this close to the end point.
constexpr float kSurfaceTolerance = 0.25f;

// Rotation that turns +Z along the direction; a zero vector gives the identity rotation instead of
// a division by zero.
glm::quat facing(const glm::vec3& direction) {
  const float length = glm::length(direction);
  if (length <= 0) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = direction / length;
  // Within about 8 degrees of vertical the world up is almost parallel to the direction and the
  // look-at would degenerate, so Z serves as up there.
  const glm::vec3 up = std::abs(f.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAtLH(f, up);
}

}  // namespace

void ShotEffects::onStart() {
  if (!playerController) playerController = getComponent<ShootingPlayerController>();
  if (ShootingPlayerController* rig = playerController.get()) rig->onFire.add(this, &ShotEffects::OnFire);
}

// Reads the rig's currentFireBullet, so that must already be this shot's bullet when onFire is
// raised.
void ShotEffects::OnFire(FireData* shot) {
  ShootingPlayerController* rig = playerController.get();
  if (!shot || !rig) return;
  const glm::vec3 muzzle = shot->firePosition;
  const glm::vec3 firstPoint = shot->GetHitPosition(0);
  const ShootingGun* gun = rig->gunController();
  // A first point equal to the muzzle gives no direction, so the gun's forward, or the rig's
  // without a gun, stands in.
  const glm::vec3 along = firstPoint != muzzle ? firstPoint - muzzle
                          : gun             ? gun->transform().forward()
                                            : transform().forward();
  spawn(muzzleFlash, muzzle, along);
  spawn(muzzleSmoke, muzzle, along);
  if (eng::Camera* camera = rig->mainCamera(); camera && !rig->m_isSlowMotion)
    if (CameraKick* kick = camera->getComponent<CameraKick>()) kick->Kick(ShootingPlayerController::kRecoilPitch);

  const ShootingBullet* bullet = rig->currentFireBullet.get();
  // Sharing ownership of the shot data lets a Landing still look up its point after the bullet is
  // gone.
  const std::shared_ptr<FireData> kept = bullet ? bullet->currentFireData : nullptr;
  if (shot->isMiss()) {
    queueMiss(*shot, kept);
    return;
  }
  if (!kept || !animalImpact) return;
  for (std::size_t i = 0; i < shot->targets.size(); ++i) {
    const auto* target = dynamic_cast<const ShootingTarget*>(shot->targets[i].get());
    // Entry i is both the target's place on the path and the index its Landing waits for, so
    // skipped targets must not shift the count.
    if (!target || target->m_hitEffect || target->targetType != ShootingTarget::ShootingTargetType::Organs) continue;
    // The zero point is only a filler: update() asks the shot for the point on arrival. The
    // direction runs back towards the muzzle, so the puff faces the shooter.
    landings_.push_back({rig->currentFireBullet, kept, static_cast<int>(i), glm::vec3(0), muzzle - firstPoint,
                         &animalImpact});
  }
}

// Queues an impact only if the miss really ends on a surface. With scenery 30 units away the ray
// meets it at the end point and a Landing is added; a miss that stops at 50 units in open air
// finds nothing within 50.25 and adds none.
void ShotEffects::queueMiss(const FireData& shot, const std::shared_ptr<FireData>& kept) {
  const ShootingPlayerController* rig = playerController.get();
  if (shot.targetPositions.empty() || !missImpact || !rig) return;
  // The shot was cast from the eye: ask along that line whether its end lies on something.
  const glm::vec3 end = shot.GetHitPosition(static_cast<int>(shot.targetPositions.size()) - 1);
  const glm::vec3 eye = rig->mainCamera() ? rig->mainCamera()->transform().position() : shot.firePosition;
  const glm::vec3 ray = end - eye;
  const float distance = glm::length(ray);
  if (distance <= 0) return;
  const auto hit = eng::Physics::raycast(eye, ray / distance, distance + kSurfaceTolerance);
  // A collider met well before the end, say 0.5 units short, is not what the shot ended on.
  if (!hit || glm::length(hit->point - end) > kSurfaceTolerance) return;
  if (const eng::SceneObject* object = hit->object.get(); object && object->getComponent<ShootingTarget>()) return;
  const eng::Collider* collider = hit->collider.get();
  landings_.push_back(
      {rig->currentFireBullet, kept, -1, end, hit->normal, &impactFor(collider ? collider->surface() : std::string())});
}

// Returns a reference to the field itself, never a copy, because a Landing keeps its address and
// update() compares that address with missImpact. An unknown surface or an unset template falls
// back to missImpact.
const eng::TemplateRef& ShotEffects::impactFor(const std::string& surface) const {
  const eng::TemplateRef* own = surface == "wood"    ? &woodImpact
                                : surface == "rock"  ? &rockImpact
                                : surface == "water" ? &waterImpact
                                                     : nullptr;
  return own && *own ? *own : missImpact;
}

void ShotEffects::update() {
  for (std::size_t i = 0; i < landings_.size();) {
    const Landing& l = landings_[i];
    const ShootingBullet* bullet = l.bullet.get();
    // A bullet that no longer exists counts as arrived, so no Landing waits forever. For a path
    // entry, hitID passing the index is enough: entry 0 shows once hitID is 1, even while the
    // bullet flies on.
    const bool arrived = !bullet || bullet->isHit() || (l.index >= 0 && bullet->hitID > l.index);
    if (!arrived) {
      ++i;
      continue;
    }
    const glm::vec3 at = l.index >= 0 && l.shot ? l.shot->GetHitPosition(l.index) : l.point;
    spawn(*l.effect, at, l.normal);
    // Comparing addresses means the thud also plays for wood, rock or water whose own template is
    // unset.
    if (l.effect == &missImpact) Olo_AudioManager::inter().Play(missImpactAudio);
    // The next Landing moves into slot i, so i stays put; l must not be used after this.
    landings_.erase(landings_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ShotEffects::spawn(const eng::TemplateRef& effect, const glm::vec3& at, const glm::vec3& direction) {
  if (!effect) return;
  eng::World::current().instantiate(*effect, at, facing(direction));
}

FARSHOT_REGISTER(ShotEffects) {
  eng::registerComponent<ShotEffects>("ShotEffects")
      .field("muzzleFlash", &ShotEffects::muzzleFlash)
      .field("muzzleSmoke", &ShotEffects::muzzleSmoke)
      .field("missImpact", &ShotEffects::missImpact)
      .field("woodImpact", &ShotEffects::woodImpact)
      .field("rockImpact", &ShotEffects::rockImpact)
      .field("waterImpact", &ShotEffects::waterImpact)
      .field("animalImpact", &ShotEffects::animalImpact)
      .field("missImpactAudio", &ShotEffects::missImpactAudio)
      .field("playerController", &ShotEffects::playerController);
}

}  // namespace farshot
