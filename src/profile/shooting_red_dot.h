#pragma once
// ShootingRedDot: a scope (red dot) of the arsenal, on its item template object. Carries the item's
// shown quality; the play behaviour is added with the shooter.
#include "profile/shooting_item.h"
#include "profile/shooting_property_value.h"

namespace farshot {

class ShootingRedDot : public ShootingItem {
 public:
  ShootingPropertyValue zoom;  // scope magnification
};

}  // namespace farshot
