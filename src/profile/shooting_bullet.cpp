/*
 * Registers the bullet component: the shared item fields first, then its own windResistance.
 */
#include "profile/shooting_bullet.h"

namespace farshot {

FARSHOT_REGISTER(ShootingBullet) {
  auto type = eng::registerComponent<ShootingBullet>("ShootingBullet");
  addShootingItemFields(type);
  type.field("windResistance", &ShootingBullet::windResistance);
}

}  // namespace farshot
