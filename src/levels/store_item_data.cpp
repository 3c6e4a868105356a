/*
 * Works out the picture and price text of a store offer and registers the offer's enums and
 * fields, so that offers can be stored as scene data.
 */
#include "levels/store_item_data.h"

#include "engine/scene/type_registry.h"
#include "profile/shooting_game_booster.h"

namespace farshot {

eng::SpritePtr StoreItemData::icon() const {
  // The offer's own picture comes first, so two offers of the same booster can look different.
  if (m_icon) return m_icon;
  if (const ShootingGameBooster* b = m_booster.get()) return b->icon;
  return nullptr;
}

std::string StoreItemData::priceString() const {
  // A price of 250 gives the bare digits 250, with no currency sign; another buy type gives an
  // empty text.
  return m_buyType == StoreItemBuyType::Coin ? std::to_string(m_price) : std::string();
}

FARSHOT_REGISTER(StoreItemData) {
  eng::registerEnum<StoreItemData::StoreItemType>(
      {{"GameBooster", StoreItemData::StoreItemType::GameBooster}});
  eng::registerEnum<StoreItemData::StoreItemBuyType>({{"Coin", StoreItemData::StoreItemBuyType::Coin}});
  eng::registerRecord<StoreItemData>("StoreItemData")
      .field("m_itemType", &StoreItemData::m_itemType)
      .field("m_buyType", &StoreItemData::m_buyType)
      .field("m_icon", &StoreItemData::m_icon)
      .field("m_iconSize", &StoreItemData::m_iconSize)
      .field("m_booster", &StoreItemData::m_booster)
      .field("m_price", &StoreItemData::m_price)
      .field("m_count", &StoreItemData::m_count)
      .field("m_name", &StoreItemData::m_name);
}

}  // namespace farshot
