#pragma once
// ShootingBullet: a bullet of the arsenal, on its item template object. Carries the item's
// shown quality; the play behaviour is added with the shooter.
#include "profile/shooting_item.h"
#include "profile/shooting_property_value.h"

namespace farshot {

class ShootingBullet : public ShootingItem {
 public:
  ShootingPropertyValue windResistance;  // how little the wind moves the bullet
};

}  // namespace farshot
