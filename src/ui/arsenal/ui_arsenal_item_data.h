#pragma once
// The arsenal's catalogue records: ItemData is one entry of a page (scene data of
// UI_ArsenalManagerUI), ItemInfo what the screen shows of it, read from the entry's item
// template by InitItemInfo(). Item templates live in the run's template cache, so the
// components the game controller's equipment slots point at outlive every scene load.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_ptr.h"
#include "profile/shooting_property_value.h"

namespace farshot {

class ShootingGun;
class ShootingRedDot;
class ShootingBullet;

struct ArsenalItemInfo {
  ShootingPropertyValue propertyValue;
  eng::SpritePtr icon;
  bool isUnlock = false;
  int price = 0;  // gold
};

struct ArsenalItemData {
  // Page and item type numbers.
  static constexpr int kGun = 0;
  static constexpr int kRedDot = 1;
  static constexpr int kBullet = 2;

  eng::Ref<eng::SceneObject> itemPrefab;  // carries one ShootingGun, ShootingRedDot or ShootingBullet
  eng::Ref<eng::SceneObject> m_uiPrefab;  // display model; filled by InitItemInfo
  ArsenalItemInfo itemInfo;
  int m_itemType = 0;

  const eng::Ref<eng::SceneObject>& uiPrefab() const { return m_uiPrefab; }
  int itemType() const { return m_itemType; }

  ShootingGun* gun() const;
  ShootingRedDot* redDot() const;
  ShootingBullet* bullet() const;

  // A fresh ItemInfo from the item components, each Load()ed first (its stored purchase).
  void InitItemInfo();
  // Buys every item component present (persisted by them) and marks the info unlocked.
  void Unlock();
};

}  // namespace farshot
