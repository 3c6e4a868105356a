/*
 * Checks buying boosters with gold through StoreItemManager::Purchase, and how an offer and a pool
 * of offers answer when read. Each purchase test wraps a booster from the fixture's world in an
 * offer, then compares the returned result with the gold and the booster counts left in the
 * preferences store. The fixture opens a fresh store per test, so a missing key proves that
 * nothing was written.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "levels/store_item_manager.h"
#include "levels_fixture.h"
#include "profile/player_data_manager.h"
#include "profile/shooting_game_booster.h"

namespace farshot {
namespace {

class StoreItemTest : public testing::StoreWorldTest {
 protected:
  ShootingGameBooster& booster(ShootingGameBooster::BoosterType type) {
    ShootingGameBooster& b = world().createObject("Booster").addComponent<ShootingGameBooster>();
    b.type = type;
    return b;
  }
  StoreItemData offer(ShootingGameBooster& b, int price, int count) {
    StoreItemData d;
    d.m_booster = &b;
    d.m_price = price;
    d.m_count = count;
    return d;
  }
};

TEST_F(StoreItemTest, BuyingWithExactlyThePriceLeavesNoGoldAndAddsTheCount) {
  ShootingGameBooster& wind = booster(ShootingGameBooster::BoosterType::ClearWind);
  store().setInt("BoosterCountClearWind", 2);
  PlayerDataManager::inter().gold(150);
  const auto r = StoreItemManager::Purchase(offer(wind, 150, 3));
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.tip, "Purchase success!");
  EXPECT_EQ(PlayerDataManager::inter().gold(), 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().getInt("PlayerGold", -1), 0);
  EXPECT_EQ(store().getInt("BoosterCountClearWind"), 5);
}

TEST_F(StoreItemTest, TooLittleGoldChangesNothing) {
  ShootingGameBooster& bonus = booster(ShootingGameBooster::BoosterType::ScoreBouns);
  // One gold short of the price of 150, the closest amount that must be refused.
  PlayerDataManager::inter().gold(149);
  const auto r = StoreItemManager::Purchase(offer(bonus, 150, 3));
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.tip, "Your Coin is insufficient!");
  EXPECT_EQ(PlayerDataManager::inter().gold(), 149);
  // Stricter than reading a count of 0: a refused purchase must not even create the key.
  EXPECT_FALSE(store().hasKey("BoosterCountScoreBouns"));
}

TEST_F(StoreItemTest, ABrokenOfferTakesNoGold) {
  PlayerDataManager::inter().gold(500);
  ShootingGameBooster& zoom = booster(ShootingGameBooster::BoosterType::MaxZoom);
  StoreItemData noBooster;
  noBooster.m_price = 100;
  eng::LogCapture cap;
  EXPECT_FALSE(StoreItemManager::Purchase(noBooster).success);
  // Without the refusal, subtracting a price of -50 would raise the gold from 500 to 550.
  EXPECT_FALSE(StoreItemManager::Purchase(offer(zoom, -50, 1)).success);
  EXPECT_EQ(cap.errors().size(), 2u);
  EXPECT_EQ(PlayerDataManager::inter().gold(), 500);
  EXPECT_FALSE(store().hasKey("BoosterCountMaxZoom"));
}

TEST_F(StoreItemTest, IconFallsBackToTheBoostersAndThePoolAnswersNoneOutOfRange) {
  ShootingGameBooster& wind = booster(ShootingGameBooster::BoosterType::ClearWind);
  // The sprite pointer is only compared and never followed, and the empty deleter keeps it from
  // freeing the booster.
  wind.icon = eng::SpritePtr(reinterpret_cast<eng::Sprite*>(&wind), [](eng::Sprite*) {});
  StoreItemData d = offer(wind, 120, 1);
  EXPECT_EQ(d.icon(), wind.icon);
  EXPECT_EQ(d.priceString(), "120");
  auto own = eng::SpritePtr(reinterpret_cast<eng::Sprite*>(&d), [](eng::Sprite*) {});
  d.m_icon = own;
  EXPECT_EQ(d.icon(), own);
  EXPECT_EQ(StoreItemData{}.icon(), nullptr);

  StoreItemManager& manager = world().createObject("Store").addComponent<StoreItemManager>();
  manager.m_gameBoosterDatas.m_itemDatas = {d, d};
  EXPECT_EQ(manager.gameBoosterDatas().itemCount(), 2);
  EXPECT_NE(manager.gameBoosterDatas().GetItemData(1), nullptr);
  EXPECT_EQ(manager.gameBoosterDatas().GetItemData(2), nullptr);
}

}  // namespace
}  // namespace farshot
