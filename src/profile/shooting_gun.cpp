/*
 * Registers the gun component with the shared item fields plus its power.
 */
#include "profile/shooting_gun.h"

namespace farshot {

FARSHOT_REGISTER(ShootingGun) {
  auto type = eng::registerComponent<ShootingGun>("ShootingGun");
  addShootingItemFields(type);
  type.field("power", &ShootingGun::power);
}

}  // namespace farshot
