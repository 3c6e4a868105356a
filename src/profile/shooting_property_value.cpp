/*
 * Registers the quality by field name, as a record and not a component, so that item components
 * can hold it as a plain member.
 */
#include "profile/shooting_property_value.h"

#include "engine/scene/type_registry.h"

namespace farshot {

FARSHOT_REGISTER(ShootingPropertyValue) {
  eng::registerRecord<ShootingPropertyValue>("ShootingPropertyValue")
      .field("icon", &ShootingPropertyValue::icon)
      .field("valueIcon", &ShootingPropertyValue::valueIcon)
      .field("value", &ShootingPropertyValue::value)
      .field("name", &ShootingPropertyValue::name)
      .field("description", &ShootingPropertyValue::description);
}

}  // namespace farshot
