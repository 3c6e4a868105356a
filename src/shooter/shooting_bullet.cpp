/*
 * Registers the bullet component and its fields by name: the shared item fields first, then the
 * bullet's own, among them the flight's progress (segment number, start time and end points).
 */
#include "shooter/shooting_bullet.h"

namespace farshot {

FARSHOT_REGISTER(ShootingBullet) {
  auto type = eng::registerComponent<ShootingBullet>("ShootingBullet");
  addShootingItemFields(type);
  type.field("_isHit", &ShootingBullet::_isHit)
      .field("windResistance", &ShootingBullet::windResistance)
      .field("hitAudio", &ShootingBullet::hitAudio)
      .field("flyAudio", &ShootingBullet::flyAudio)
      .field("flyEffect", &ShootingBullet::flyEffect)
      .field("hitID", &ShootingBullet::hitID)
      .field("flyTime", &ShootingBullet::flyTime)
      .field("fromPos", &ShootingBullet::fromPos)
      .field("toPos", &ShootingBullet::toPos);
}

}  // namespace farshot
