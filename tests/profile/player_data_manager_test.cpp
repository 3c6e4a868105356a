/*
 * Checks the stored player profile: currencies, experience levels, win count, energy and daily
 * counters. PlayerDataManager::inter() creates the manager on first use and loads it, so tests
 * that depend on stored values write them before that call, or call Load again. Setters correct
 * the value, keep it in memory and save the profile. Energy also depends on
 * TimeManager::lastGetEnergyTime, the start of the current refill period, which is kept in memory
 * and in the store and must agree in both. Several tests write _energy directly to set a starting
 * point without the setter's side effects.
 */
#include "profile/player_data_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "engine/core/log.h"
#include "profile/profile_fixture.h"
#include "profile/save_keys.h"
#include "profile/time_manager.h"

namespace {

using namespace farshot;
using profile_test::kNow;
using Profile = profile_test::ProfileFixture;

// The result holds the level, the experience gained within it and the experience that level needs.
// For 400, T(0) = 300 and T(1) = 350 are reached, so the level is 2, with 400 - 350 = 50 gained of
// T(2) - T(1) = 150. Level 29 is the last: its need reads 0 and the surplus goes on growing,
// 1000000 - 39500 = 960500.
TEST(PlayerLevelDataTest, LevelsFromExperienceTotals) {
  // T(k) = 50k² + 300: 300, 350, 500, 750, ... T(27) = 36750, T(28) = 39500.
  struct Case {
    int exp;
    std::array<int, 3> expected;
  } cases[] = {
      {0, {0, 0, 300}},   {200, {0, 200, 300}},      {299, {0, 299, 300}}, {300, {1, 0, 50}},
      {349, {1, 49, 50}}, {350, {2, 0, 150}},        {400, {2, 50, 150}}, {500, {3, 0, 250}},
      {750, {4, 0, 350}}, {39499, {28, 2749, 2750}}, {39500, {29, 0, 0}}, {1000000, {29, 960500, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerDataManager::levelDataFor(c.exp), c.expected) << "exp " << c.exp;
}

TEST_F(Profile, InterMakesOneLoadedManagerThatSurvivesSceneLoads) {
  store().setInt(save_keys::kPlayerGold, 42);
  store().setInt(save_keys::kPlayerWinCount, 6);
  eng::SceneRegistry::add("ProfileEmpty", [](eng::Scene&, std::string&) { return true; });
  PlayerDataManager& m = PlayerDataManager::inter();
  EXPECT_EQ(&PlayerDataManager::inter(), &m);
  EXPECT_EQ(m.sceneObject().name(), "PlayerDataManger");
  EXPECT_TRUE(m.sceneObject().persistent());
  EXPECT_EQ(m.gold(), 42);
  EXPECT_EQ(m.winCount(), 6);
  // Loading sets the previous count equal to the current one, so a fresh start does not look like
  // a change.
  EXPECT_EQ(m.preWinCount(), 6);
  // Changing scenes would normally destroy the manager's object; the persistent mark keeps the
  // same instance alive.
  ASSERT_TRUE(world.loadSceneNow("ProfileEmpty"));
  EXPECT_EQ(PlayerDataManager::existing(), &m);
}

TEST_F(Profile, SettersClampAndStoreEveryProfileKey) {
  PlayerDataManager& m = PlayerDataManager::inter();
  // Gold and diamonds turn a negative value into 0, unlike experience, which keeps its old value.
  m.gold(-5);
  EXPECT_EQ(m.gold(), 0);
  EXPECT_EQ(store().getInt(save_keys::kPlayerGold, -1), 0);
  // Every save writes the whole profile, so even untouched keys exist after one setter.
  for (auto key : {save_keys::kPlayerEnergy, save_keys::kVideoGetMoves, save_keys::kBuyDailyDiamondGoods})
    EXPECT_TRUE(store().hasKey(key)) << key;

  m.gold(120);
  m.diamond(-1);
  m.exp(250);
  m.exp(-1);  // ignored
  EXPECT_EQ(store().getInt(save_keys::kPlayerGold), 120);
  EXPECT_EQ(m.diamond(), 0);
  EXPECT_EQ(m.exp(), 250);
  EXPECT_EQ(store().getInt(save_keys::kPlayerExp), 250);
}

TEST_F(Profile, WinCountRemembersThePreviousCountAndNeverGoesNegative) {
  struct Case {
    int stored, written, win, pre;
  } cases[] = {
      {0, -1, 0, 0},  // a lost battle at 0 stays 0
      {3, 4, 4, 3},
      {3, 2, 2, 3},
      {5, 5, 5, 5},  // the same count changes nothing
  };
  for (const Case& c : cases) {
    store().setInt(save_keys::kPlayerWinCount, c.stored);
    PlayerDataManager& m = PlayerDataManager::inter();
    // The manager lives on from the previous row, so it has to read the newly stored count itself.
    // Both counts then start at that value.
    m.Load();
    m.winCount(c.written);
    EXPECT_EQ(m.winCount(), c.win) << c.stored << " -> " << c.written;
    EXPECT_EQ(m.preWinCount(), c.pre) << c.stored << " -> " << c.written;
    EXPECT_EQ(store().getInt(save_keys::kPlayerWinCount), c.win);
  }
}

// The clock restarts when energy rises, or when it drops from 5 or more, since no refill was
// running while full. Spending from 3 to 2 leaves the running period alone, so the player keeps
// the time already waited.
TEST_F(Profile, EnergySetterRestartsTheClockWhenGainingOrSpendingFromFull) {
  const eng::DateTime before = kNow.addSeconds(-900);
  struct Case {
    int current, value;
    bool restarts;
    int inMemory, stored;
  } cases[] = {
      {5, 4, true, 4, 4},   {2, 3, true, 3, 3}, {3, 2, false, 2, 2},
      {0, -3, false, 0, 0}, {4, 9, true, 5, 9}, {7, 4, true, 4, 4},  // above full after a bonus
  };
  for (const Case& c : cases) {
    PlayerDataManager& m = PlayerDataManager::inter();
    m._energy = c.current;
    TimeManager::lastGetEnergyTime = before;
    // Memory and store start from the same time, so a restart that reaches only one of them fails
    // the row.
    store().setString(save_keys::kLastGetEnergyTime, eng::WallClock::format(before));
    m.energy(c.value);
    const auto label = ::testing::Message() << c.current << " -> " << c.value;
    EXPECT_EQ(TimeManager::lastGetEnergyTime == kNow, c.restarts) << label;
    EXPECT_EQ(store().getString(save_keys::kLastGetEnergyTime),
              eng::WallClock::format(c.restarts ? kNow : before))
        << label;
    // The two can differ: writing 9 over 4 holds 5 in memory and stores 9.
    EXPECT_EQ(m.energy(), c.inMemory) << label;
    EXPECT_EQ(store().getInt(save_keys::kPlayerEnergy), c.stored) << label;
  }
}

// A period is 1800 s. After 3700 s two full periods have passed, giving 2 points, and the other
// 100 s are lost because the clock restarts at now. Starting from 3, ten periods stop at the cap
// of 5.
TEST_F(Profile, EnergyRefillsAPointPerFullPeriodAndRestartsTheClock) {
  struct Case {
    int energy;
    long long secondsSincePeriodStart;
    int expected;
    bool restarts;
  } cases[] = {
      {0, 2 * 1800 + 100, 2, true},  // the remainder is dropped
      {0, 1800, 0, false},           // "more than" a period
      {0, 1801, 1, true},           {3, 10 * 1800, 5, true},
      {5, 10 * 1800, 5, false},  // full: nothing to refill
      {2, -600, 2, true},        // clock set back: the period starts again, energy untouched
      {2, -3'000'000'000LL, 2, true},  // decades back: the span is clamped to INT_MIN
  };
  TimeManager::inter().Init();
  for (const Case& c : cases) {
    PlayerDataManager& m = PlayerDataManager::inter();
    m._energy = c.energy;
    const eng::DateTime start = kNow.addSeconds(-c.secondsSincePeriodStart);
    TimeManager::lastGetEnergyTime = start;
    eng::LogCapture cap;
    // The refill happens inside the world step. The frame length plays no part, since the span
    // runs from the period start to the fixture's current time.
    world.step(1.0 / 60);
    const auto label = ::testing::Message() << c.energy << " energy, " << c.secondsSincePeriodStart << " s";
    EXPECT_EQ(m.energy(), c.expected) << label;
    EXPECT_EQ(TimeManager::lastGetEnergyTime, c.restarts ? kNow : start) << label;
    if (c.restarts) {
      EXPECT_EQ(store().getString(save_keys::kLastGetEnergyTime), eng::WallClock::format(kNow)) << label;
    }
    // Only a real gain is checked on disk. When the clock was set back, just the new period start
    // has to be stored.
    if (c.restarts && c.secondsSincePeriodStart > 0) {
      EXPECT_EQ(store().getInt(save_keys::kPlayerEnergy), c.expected) << label;
    }
    EXPECT_EQ(cap.errors().size(), c.secondsSincePeriodStart < 0 ? 1u : 0u) << label;
    // The line tells the span, not a negated INT_MIN (which is undefined and prints garbage).
    if (c.secondsSincePeriodStart < -2147483647LL) {
      // The row goes back 3000000000 s, but the span stops at INT_MIN, whose size, 2147483648, is
      // one more than an int can hold as a positive number.
      EXPECT_TRUE(cap.containsError("is 2147483648 s before")) << label;
    }
  }
}

TEST_F(Profile, DailyCountersAndRewards) {
  PlayerDataManager& m = PlayerDataManager::inter();
  // One video is worth 100 gold, one diamond or one energy point, and raises its own daily
  // counter. The reward and the counter are both saved at once.
  m.GetGoldForVideo();
  EXPECT_EQ(m.playerNewDayData().videoGetGold, 1);
  EXPECT_EQ(store().getInt(save_keys::kVideoGetGold), 1);
  EXPECT_EQ(store().getInt(save_keys::kPlayerGold), 100);
  m.GetDiamondForVideo();
  EXPECT_EQ(store().getInt(save_keys::kPlayerDiamond), 1);
  m._energy = 2;
  m.GetEnergyForVideo();
  EXPECT_EQ(store().getInt(save_keys::kPlayerEnergy), 3);
  EXPECT_EQ(store().getInt(save_keys::kVideoGetEnergy), 1);

  // Offers and spins left never go below none.
  m.playerNewDayData().buyDailyDiamondGoods = 0;
  m.BuyDailyDiamondGoods();
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store().getInt(save_keys::kBuyDailyDiamondGoods, -1), 0);
  m.playerNewDayData().spinWheelCount = 1;
  m.SetSpinWheelCount(-5);
  EXPECT_EQ(store().getInt(save_keys::kSpinWheelCount, -1), 0);

  // A bonus goes past the cap, in memory and on disk; nothing for less than one.
  m._energy = 4;
  // The bonus skips the cap that the energy setter applies: 4 + 3 gives 7, not 5. Being full
  // therefore has to mean at or above the cap, not equal to it.
  m.BounsEnergy(3);
  EXPECT_EQ(m.energy(), 7);
  EXPECT_EQ(store().getInt(save_keys::kPlayerEnergy), 7);
  m.BounsEnergy(0);
  EXPECT_EQ(m.energy(), 7);
  EXPECT_TRUE(m.isFullEnergy());

  // Gold near the top does not wrap around.
  m._gold = INT_MAX - 10;
  m.GetGoldForVideo();
  EXPECT_EQ(m.gold(), INT_MAX);
}

TEST_F(Profile, CanSpinWheelWithAFreeSpinOrAnUnwatchedVideo) {
  struct Case {
    int spins, videos;
    // The wheel is barred only when no spin is left and the video has been watched; either one
    // alone is enough.
    bool can;
  } cases[] = {{1, 0, true}, {0, 0, true}, {0, 1, false}, {2, 1, true}};
  PlayerDataManager& m = PlayerDataManager::inter();
  for (const Case& c : cases) {
    m.playerNewDayData().spinWheelCount = c.spins;
    m.playerNewDayData().videoGetSpinWheel = c.videos;
    EXPECT_EQ(m.canSpinWheel(), c.can) << c.spins << " spins, " << c.videos << " videos";
  }
}

TEST_F(Profile, LoadReadsBadValuesAsZero) {
  // Text under an int key reads as 0 without an error being logged. The two errors counted below
  // come from the negative diamond and energy values.
  store().setString(save_keys::kPlayerGold, "lots");  // an int key holding text
  store().setInt(save_keys::kPlayerDiamond, -20);
  store().setInt(save_keys::kPlayerEnergy, -3);
  store().setInt(save_keys::kPlayerExp, 400);
  eng::LogCapture cap;
  PlayerDataManager& m = PlayerDataManager::inter();
  EXPECT_EQ(m.gold(), 0);
  EXPECT_EQ(m.diamond(), 0);
  EXPECT_EQ(m.energy(), 0);
  // Good values still load beside the bad ones: 400 experience gives level 2 with 50 of 150.
  EXPECT_EQ(m.playerLevelData(), (std::array<int, 3>{2, 50, 150}));
  EXPECT_EQ(cap.errors().size(), 2u);
  EXPECT_TRUE(cap.containsError("PlayerDiamond"));
  EXPECT_TRUE(cap.containsError("PlayerEnergy"));
}

}  // namespace
