/*
 * Registers the gun component and its fields by name: the shared item fields first, then the
 * muzzle and scope mounts, the bullet template, the power, the sounds and the hand model.
 */
#include "shooter/shooting_gun.h"

#include "shooter/shooting_bullet.h"

namespace farshot {

FARSHOT_REGISTER(ShootingGun) {
  auto type = eng::registerComponent<ShootingGun>("ShootingGun");
  addShootingItemFields(type);
  type.field("firePosition", &ShootingGun::firePosition)
      .field("redDotPosition", &ShootingGun::redDotPosition)
      .field("bullet", &ShootingGun::bullet)
      .field("power", &ShootingGun::power)
      .field("loadBulletAudio", &ShootingGun::loadBulletAudio)
      .field("toAimAudio", &ShootingGun::toAimAudio)
      .field("fireAudio", &ShootingGun::fireAudio)
      .field("hand", &ShootingGun::hand);
}

}  // namespace farshot
