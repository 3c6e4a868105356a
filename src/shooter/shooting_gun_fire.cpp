// ShootingGun's part in a shot: launching the bullet. The item data is in
// src/profile/shooting_gun.h.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "kit/audio/olo_audio_manager.h"
#include "kit/olo_tools.h"
#include "match/fire_data.h"
#include "shooter/shooter_layers.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"

namespace farshot {

ShootingBullet* ShootingGun::Fire(const std::shared_ptr<FireData>& fireData) {
  if (!fireData) return nullptr;
  const ShootingBullet* original = bullet.get();
  if (!original) {
    eng::log::error("ShootingGun '", sceneObject().name(),
                    "': no bullet template to fire; the shot is not flown");
    return nullptr;
  }
  // The template itself is never launched; each shot flies its own copy, which ShootingBullet
  // removes after the flight.
  eng::SceneObject* copy = eng::World::current().instantiate(original->sceneObject());
  ShootingBullet* flying = copy ? copy->getComponent<ShootingBullet>() : nullptr;
  if (!flying) return nullptr;
  copy->transform().position(fireData->firePosition);
  const glm::vec3 aim = fireData->GetHitPosition(0);
  // A first hit point equal to the muzzle gives no direction to look in, so the copy then keeps
  // the rotation it was created with.
  if (aim != fireData->firePosition) copy->transform().lookAt(aim);
  // Fire starts the flight clock, so the copy is turned before it, and the sound follows only when
  // a bullet was really launched.
  flying->Fire(fireData);
  Olo_AudioManager::inter().Play(fireAudio);
  return flying;
}

void ShootingGun::HideHand() {
  if (eng::SceneObject* h = hand.get()) h->setActive(false);
}

void ShootingGun::ShowHand() {
  if (eng::SceneObject* h = hand.get()) h->setActive(true);
}

// A scope mounted after the gun was created is caught here as well.
void ShootingGun::onChildrenChanged() { Olo_Tools::SetLayer(sceneObject(), kLayerGun); }

}  // namespace farshot
