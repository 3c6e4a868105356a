#pragma once
// StoreItemData: one offer of the store (a number of boosters of one kind for gold), a
// plain record in a StoreItemManager's pool; the store screen lists and buys them.
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/render/sprite_ptr.h"
#include "kit/languages/olo_multi_language.h"

namespace farshot {

class ShootingGameBooster;

class StoreItemData {
 public:
  enum class StoreItemType { GameBooster = 1 };
  enum class StoreItemBuyType { Coin = 0 };

  StoreItemType m_itemType = StoreItemType::GameBooster;
  StoreItemBuyType m_buyType = StoreItemBuyType::Coin;
  eng::SpritePtr m_icon;
  float m_iconSize = 1;
  eng::Ref<ShootingGameBooster> m_booster;  // the kind sold (a booster template)
  int m_price = 0;                          // gold
  int m_count = 0;                          // boosters per purchase
  Olo_MultiLanguage m_name;

  StoreItemType itemType() const { return m_itemType; }
  StoreItemBuyType buyType() const { return m_buyType; }
  float iconSize() const { return m_iconSize; }
  ShootingGameBooster* booster() const { return m_booster.get(); }
  int price() const { return m_price; }
  int count() const { return m_count; }
  std::string name() const { return m_name.ToString(); }
  // The offer's own picture, else its booster's, else none.
  eng::SpritePtr icon() const;
  // The price as decimal text for a gold offer.
  std::string priceString() const;
};

}  // namespace farshot
