/*
 * Looks up store offers and carries out a purchase against the player's profile. Purchase finishes
 * its checks before it changes anything, then takes the gold and adds the boosters.
 */
#include "levels/store_item_manager.h"

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "profile/player_data_manager.h"
#include "profile/shooting_game_booster.h"

namespace farshot {

const StoreItemData* StoreItemManager::StoreItemPool::GetItemData(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= itemCount()) return nullptr;
  return &m_itemDatas[static_cast<std::size_t>(index)];
}

StoreItemManager::PurchaseResult StoreItemManager::Purchase(const StoreItemData& item) {
  ShootingGameBooster* booster = item.booster();
  if (!booster) {
    eng::log::error("store offer '", item.name(), "' sells no booster (m_booster); nothing is bought");
    return {};
  }
  // A negative price would pass the gold check and then pay the player: at -50, 100 gold would
  // become 150.
  if (item.price() < 0) {
    eng::log::error("store offer '", item.name(), "' has the price ", item.price(), "; nothing is bought");
    return {};
  }
  PlayerDataManager& player = PlayerDataManager::inter();
  // Gold equal to the price is enough: 100 gold buys an offer of 100 and leaves 0.
  if (player.gold() < item.price()) return {false, kTipInsufficient};
  player.gold(player.gold() - item.price());
  booster->ChangeCount(item.count());
  return {true, kTipSuccess};
}

FARSHOT_REGISTER(StoreItemManager) {
  eng::registerRecord<StoreItemManager::StoreItemPool>("StoreItemManager.StoreItemPool")
      .field("m_itemDatas", &StoreItemManager::StoreItemPool::m_itemDatas);
  eng::registerComponent<StoreItemManager>("StoreItemManager")
      .field("m_gameBoosterDatas", &StoreItemManager::m_gameBoosterDatas);
}

}  // namespace farshot
