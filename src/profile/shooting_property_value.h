#pragma once
// ShootingPropertyValue: the one quality an arsenal item shows and plays with (a gun's
// power, a scope's zoom, a bullet's wind resistance). Plain editor data owned by the item.
#include <memory>

#include "engine/render/sprite_ptr.h"
#include "kit/languages/olo_multi_language.h"

namespace farshot {

struct ShootingPropertyValue {
  eng::SpritePtr icon;
  eng::SpritePtr valueIcon;  // drawn next to the number
  float value = 0;           // used by play and shown in the arsenal, in percent
  Olo_MultiLanguage name;
  Olo_MultiLanguage description;
};

}  // namespace farshot
