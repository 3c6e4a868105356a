#pragma once
// ShootingItem: the base of the arsenal's equipment components (gun, red dot, bullet) on
// item template objects: price, whether the item is owned, and the persisted purchase.
// The purchase is stored under saveKey + the item object's name, so item object names are
// part of the saved state: keep them stable and unique across guns, scopes and bullets.
// Screens Load() an item before reading isUnlock().
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_ptr.h"
#include "engine/scene/type_registry.h"
#include "profile/save_keys.h"

namespace farshot {

class ShootingItem : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> uiModel;  // the model the arsenal shows
  eng::SpritePtr icon;
  int price = 0;              // gold
  bool unlock = false;        // owned from the start (editor)
  bool playerUnlock = false;  // bought by the player; persisted
  std::string saveKey{save_keys::kItemUnlockPrefix};

  // Bought with gold: owned from now on, stored at once.
  virtual void Unlock();
  virtual void Load();
  virtual void Save();

  bool isUnlock() const { return unlock || playerUnlock; }
  // saveKey + the item object's name.
  std::string storeKey() const;
};

// The base's fields, for the registration of each item class.
template <class T>
void addShootingItemFields(eng::TypeBuilder<T>& type) {
  type.field("uiModel", &ShootingItem::uiModel)
      .field("icon", &ShootingItem::icon)
      .field("price", &ShootingItem::price)
      .field("unlock", &ShootingItem::unlock)
      .field("playerUnlock", &ShootingItem::playerUnlock)
      .field("saveKey", &ShootingItem::saveKey);
}

}  // namespace farshot
