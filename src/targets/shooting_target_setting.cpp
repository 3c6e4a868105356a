#include "targets/shooting_target_setting.h"

#include "engine/scene/type_registry.h"

namespace farshot {

FARSHOT_REGISTER(ShootingTargetSetting) {
  using Type = ShootingTargetSetting::TargetSettingType;
  eng::registerEnum<Type>({{"Standard", Type::Standard}, {"SpawnTarget", Type::SpawnTarget}});
  eng::registerComponent<ShootingTargetSetting>("ShootingTargetSetting")
      .field("type", &ShootingTargetSetting::type);
}

}  // namespace farshot
