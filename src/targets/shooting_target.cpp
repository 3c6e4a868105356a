#include "targets/shooting_target.h"

#include "engine/scene/type_registry.h"

namespace farshot {

FARSHOT_REGISTER(ShootingTarget) {
  using Type = ShootingTarget::ShootingTargetType;
  eng::registerEnum<Type>({{"Ring", Type::Ring}, {"Mesh", Type::Mesh}, {"Organs", Type::Organs}});
  eng::registerComponent<ShootingTarget>("ShootingTarget")
      .field("targetType", &ShootingTarget::targetType)
      .field("m_organTargetType", &ShootingTarget::m_organTargetType);
}

}  // namespace farshot
