/*
 * Registers the scope component with the shared item fields plus its zoom.
 */
#include "profile/shooting_red_dot.h"

namespace farshot {

FARSHOT_REGISTER(ShootingRedDot) {
  auto type = eng::registerComponent<ShootingRedDot>("ShootingRedDot");
  addShootingItemFields(type);
  type.field("zoom", &ShootingRedDot::zoom);
}

}  // namespace farshot
