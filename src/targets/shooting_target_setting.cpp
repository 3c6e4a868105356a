#include "targets/shooting_target_setting.h"

#include "engine/scene/type_registry.h"

namespace farshot {

FARSHOT_REGISTER(ShootingTargetSetting) {
  eng::registerComponent<ShootingTargetSetting>("ShootingTargetSetting")
      .field("type", &ShootingTargetSetting::type);
}

}  // namespace farshot
