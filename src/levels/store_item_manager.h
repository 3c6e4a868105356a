#pragma once
// StoreItemManager: the store's catalogue of booster offers, a component of the store
// screen, and the purchase rule the screen applies. The purchase answers the tip the
// screen shows; showing it is the screen's business.
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "levels/store_item_data.h"

namespace farshot {

class StoreItemManager : public eng::Component {
 public:
  class StoreItemPool {
   public:
    std::vector<StoreItemData> m_itemDatas;  // display order

    int itemCount() const { return static_cast<int>(m_itemDatas.size()); }
    // Null outside the list.
    const StoreItemData* GetItemData(int index) const;
  };

  static constexpr const char* kTipInsufficient = "Your Coin is insufficient!";
  static constexpr const char* kTipSuccess = "Purchase success!";

  struct PurchaseResult {
    bool success = false;
    std::string tip;  // the text to show; empty when the offer itself is broken
  };

  StoreItemPool m_gameBoosterDatas;

  const StoreItemPool& gameBoosterDatas() const { return m_gameBoosterDatas; }

  // Gold below the price: nothing changes. Otherwise the price is taken from the
  // profile's gold and the offer's booster gains its count. An offer with no booster or
  // a negative price is refused with an error line, taking nothing.
  static PurchaseResult Purchase(const StoreItemData& item);
};

}  // namespace farshot
