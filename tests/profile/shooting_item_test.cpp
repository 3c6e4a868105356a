/*
 * Checks how shop items and boosters keep their state in the store. The store tests build
 * components on named objects in the fixture's world, call Load to read the store and Unlock or
 * ChangeCount to write it, then compare the component with the raw key. Components made in one
 * test share the store, so the order of loads and writes decides the result. The last test uses no
 * store and looks up field names in the type registry.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/scene/type_registry.h"
#include "profile/profile_fixture.h"
#include "profile/save_keys.h"
#include "shooter/shooting_bullet.h"
#include "profile/shooting_game_booster.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_red_dot.h"

namespace {

using namespace farshot;
using Items = profile_test::ProfileFixture;
using BoosterType = ShootingGameBooster::BoosterType;

// The object's name matters because it forms the second half of a purchase key, as in "Unlock" +
// "Gun02".
template <class T>
T& item(eng::World& world, const char* name) {
  return world.createObject(name).addComponent<T>();
}

TEST_F(Items, PurchaseIsStoredUnderThePrefixAndTheObjectName) {
  ShootingGun& gun = item<ShootingGun>(world, "Gun02");
  gun.Load();
  EXPECT_FALSE(gun.isUnlock());
  gun.Unlock();
  EXPECT_EQ(store().getInt("UnlockGun02", -1), 1);

  // Another component on an object of the same name shares the purchase.
  ShootingBullet& sameName = item<ShootingBullet>(world, "Gun02");
  sameName.Load();
  EXPECT_TRUE(sameName.isUnlock());

  ShootingRedDot& scope = item<ShootingRedDot>(world, "RedDot01");
  // Replaces the default prefix before anything is stored, so the default key must stay absent.
  scope.saveKey = "Bought";
  scope.Unlock();
  EXPECT_EQ(store().getInt("BoughtRedDot01", -1), 1);
  EXPECT_FALSE(store().hasKey("UnlockRedDot01"));
}

TEST_F(Items, AnItemOwnedFromTheStartIsUnlockedWhateverItsKeySays) {
  ShootingGun& gun = item<ShootingGun>(world, "Gun01");
  gun.unlock = true;
  // The store and the unlock field disagree on purpose: playerUnlock follows the stored 0, while
  // isUnlock is true through the field alone.
  store().setInt("UnlockGun01", 0);
  gun.Load();
  EXPECT_FALSE(gun.playerUnlock);
  EXPECT_TRUE(gun.isUnlock());
  // Being owned already does not skip the write: the stored 0 becomes 1.
  gun.Unlock();
  EXPECT_EQ(store().getInt("UnlockGun01", -1), 1);
  store().setString("UnlockGun01", "True");  // wrong kind: not bought
  gun.Load();
  EXPECT_FALSE(gun.playerUnlock);
}

TEST_F(Items, ChangeCountClampsAndStoresUnderTheTypeKey) {
  struct Case {
    BoosterType type;
    const char* key;
    bool present;
    int stored, change, expected;
  } cases[] = {
      {BoosterType::ClearWind, "BoosterCountClearWind", false, 0, -1, 0},  // spending none writes 0
      {BoosterType::ScoreBouns, "BoosterCountScoreBouns", true, 2, 5, 7},
      {BoosterType::MaxZoom, "BoosterCountMaxZoom", true, 3, -1, 2},
      {BoosterType::MaxZoom, "BoosterCountMaxZoom", true, INT_MAX, 1, INT_MAX},
  };
  for (const Case& c : cases) {
    store().deleteAll();
    if (c.present) store().setInt(c.key, c.stored);
    ShootingGameBooster& b = item<ShootingGameBooster>(world, "Booster");
    // The type picks the key, so it has to be set before Load; the object's name plays no part
    // here.
    b.type = c.type;
    b.Load();
    EXPECT_EQ(b.count(), c.stored) << c.key;
    b.ChangeCount(c.change);
    EXPECT_EQ(b.count(), c.expected) << c.key;
    EXPECT_TRUE(store().hasKey(c.key)) << c.key;
    EXPECT_EQ(store().getInt(c.key, -1), c.expected) << c.key;
  }
}

TEST_F(Items, BoostersOfOneKindNeverWriteBackAStaleCount) {
  store().setInt("BoosterCountScoreBouns", 2);
  ShootingGameBooster& shop = item<ShootingGameBooster>(world, "StoreEntry");
  ShootingGameBooster& hud = item<ShootingGameBooster>(world, "HudButton");
  shop.type = hud.type = BoosterType::ScoreBouns;
  shop.Load();
  hud.Load();
  // Both components loaded 2. This spend stores 1, and the purchase must add to that: 1 + 3 = 4,
  // where the shop's own old 2 would give 5.
  hud.ChangeCount(-1);  // spent one in a match
  shop.ChangeCount(3);  // bought three, from a count loaded before the spend
  EXPECT_EQ(store().getInt("BoosterCountScoreBouns"), 4);
}

TEST(ItemRegistrationTest, SceneFilesSeeEveryFieldUnderItsGameName) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  } cases[] = {
      {"ShootingGun", {"uiModel", "icon", "price", "unlock", "playerUnlock", "saveKey", "power"}},
      {"ShootingRedDot", {"price", "saveKey", "zoom"}},
      {"ShootingBullet", {"price", "saveKey", "windResistance"}},
      {"ShootingPropertyValue", {"icon", "valueIcon", "value", "name", "description"}},
      {"ShootingGameBooster", {"type", "icon", "m_count"}},
  };
  for (const Case& c : cases) {
    const eng::TypeInfo* info = eng::TypeRegistry::find(c.type);
    // Stops the test on an unregistered type, since info is dereferenced next.
    ASSERT_NE(info, nullptr) << c.type;
    for (const char* f : c.fields) EXPECT_NE(info->field(f), nullptr) << c.type << "." << f;
  }
}

}  // namespace
