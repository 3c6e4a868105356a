/*
 * Turns an arsenal entry's item template into the values the screen displays, and passes purchases
 * back to the template's components. The three accessors look up a gun, red dot or bullet
 * component on the template and give null when it is absent. Both InitItemInfo and Unlock go
 * through all three, so callers need not know which kind of item they hold.
 */
#include "ui/arsenal/ui_arsenal_item_data.h"

#include "engine/scene/type_registry.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_red_dot.h"

namespace farshot {
namespace {

template <class Item>
Item* itemOn(const eng::Ref<eng::SceneObject>& prefab) {
  eng::SceneObject* o = prefab.get();
  return o ? o->getComponent<Item>() : nullptr;
}

// Load() must come first, because isUnlock() is read right after it and has to reflect the stored
// purchase. The caller picks the property that stands for the item: power, zoom or wind
// resistance.
void takeInfo(ArsenalItemData& data, ShootingItem& item, const ShootingPropertyValue& property, int type) {
  item.Load();
  data.itemInfo.propertyValue = property;
  data.itemInfo.icon = item.icon;
  data.itemInfo.isUnlock = item.isUnlock();
  data.itemInfo.price = item.price;
  data.m_itemType = type;
  data.m_uiPrefab = item.uiModel;
}

}  // namespace

ShootingGun* ArsenalItemData::gun() const { return itemOn<ShootingGun>(itemPrefab); }
ShootingRedDot* ArsenalItemData::redDot() const { return itemOn<ShootingRedDot>(itemPrefab); }
ShootingBullet* ArsenalItemData::bullet() const { return itemOn<ShootingBullet>(itemPrefab); }

// The info is reset first, so an entry without any item component ends up locked with price 0. Its
// m_itemType and m_uiPrefab are not reset and keep their former values.
void ArsenalItemData::InitItemInfo() {
  itemInfo = ArsenalItemInfo{};
  if (ShootingGun* g = gun()) takeInfo(*this, *g, g->power, kGun);
  if (ShootingRedDot* r = redDot()) takeInfo(*this, *r, r->zoom, kRedDot);
  if (ShootingBullet* b = bullet()) takeInfo(*this, *b, b->windResistance, kBullet);
}

// Marks only this record's info. Other copies of the same entry, such as the one in the page list,
// have to be updated by the caller.
void ArsenalItemData::Unlock() {
  if (ShootingGun* g = gun()) g->Unlock();
  if (ShootingRedDot* r = redDot()) r->Unlock();
  if (ShootingBullet* b = bullet()) b->Unlock();
  itemInfo.isUnlock = true;
}

FARSHOT_REGISTER(ArsenalItemData) {
  eng::registerRecord<ArsenalItemInfo>("UI_ArsenalManagerUI.ItemInfo")
      .field("propertyValue", &ArsenalItemInfo::propertyValue)
      .field("icon", &ArsenalItemInfo::icon)
      .field("isUnlock", &ArsenalItemInfo::isUnlock)
      .field("price", &ArsenalItemInfo::price);
  eng::registerRecord<ArsenalItemData>("UI_ArsenalManagerUI.ItemData")
      .field("itemPrefab", &ArsenalItemData::itemPrefab)
      .field("m_uiPrefab", &ArsenalItemData::m_uiPrefab)
      .field("itemInfo", &ArsenalItemData::itemInfo)
      .field("m_itemType", &ArsenalItemData::m_itemType);
}

}  // namespace farshot
