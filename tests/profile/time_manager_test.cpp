/*
 * Checks the day clock against a wall clock held at 8:00 on 10 March 2025. TimeManager::Init reads
 * the stored dates, decides whether a new day has begun and writes the dates back;
 * PlayerDataManager::Init then resets or keeps the daily counters by that decision. The table
 * tests empty the store and call Init again for each case instead of building a new world. The
 * last tests cover the energy period and the count of running time.
 */
#include "profile/time_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "engine/core/log.h"
#include "profile/player_data_manager.h"
#include "profile/profile_fixture.h"
#include "profile/save_keys.h"

namespace {

using namespace farshot;
using profile_test::kNow;
using DayClock = profile_test::ProfileFixture;

TEST_F(DayClock, FirstRunWritesBothDatesAndIsNoNewDay) {
  store().setInt(save_keys::kVideoGetGold, 0);  // nothing else: a fresh install
  store().deleteAll();
  TimeManager& t = TimeManager::inter();
  EXPECT_EQ(t.sceneObject().name(), "TimeManger");
  t.Init();
  PlayerDataManager::inter().Init();
  EXPECT_FALSE(TimeManager::isNewDay());
  const std::regex invariant(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
  // The text is month first with zero padding; the regex checks the shape apart from the values.
  for (auto key : {save_keys::kLastOpenAppTime, save_keys::kLastGetEnergyTime}) {
    EXPECT_EQ(store().getString(key), "03/10/2025 08:00:00") << key;
    EXPECT_TRUE(std::regex_match(store().getString(key), invariant));
  }
  // Read from the store, not the constructor: 0 spins and 0 offers until the first new day.
  const PlayerNewDayData& d = PlayerDataManager::inter().playerNewDayData();
  EXPECT_EQ(d.spinWheelCount, 0);
  EXPECT_EQ(d.buyDailyDiamondGoods, 0);
  EXPECT_FALSE(store().hasKey(save_keys::kPlayerGold));  // a first run saves no profile
}

// The rule is elapsed time, with exactly 24 hours included. For a stored start of 03/09 08:00 the
// seeded counters change from 4 videos, 0 spins and 9 stars to 0, 2 and 0, and one daily offer
// appears; at 23 hours they stay as stored.
TEST_F(DayClock, ANewDayIsTwentyFourHoursSinceThePreviousStart) {
  struct Case {
    std::optional<std::string> lastOpen;  // none: the key is absent
    bool newDay;
    int errors;
  } cases[] = {
      {"03/09/2025 09:00:00", false, 0},  // 23 h
      {"03/09/2025 08:00:00", true, 0},   // 24 h
      {"03/10/2025 00:00:00", false, 0},  // a calendar change alone is no new day
      {"01/01/2024 08:00:00", true, 0},  {"03/11/2025 08:00:00", false, 0},  // the clock went back a day
      {"yesterday", false, 1},                                               // unreadable: taken as now
      {"13/01/2025 08:00:00", false, 1}, {std::nullopt, false, 0},
  };
  for (const Case& c : cases) {
    store().deleteAll();
    store().setInt(save_keys::kVideoGetGold, 4);
    store().setInt(save_keys::kSpinWheelCount, 0);
    store().setInt(save_keys::kGetStarCount, 9);
    if (c.lastOpen) store().setString(save_keys::kLastOpenAppTime, *c.lastOpen);
    // Made anew in each case, so that only this case's errors are counted.
    eng::LogCapture cap;
    // The day clock goes first, because the counters checked below depend on its new-day flag.
    TimeManager::inter().Init();
    PlayerDataManager::inter().Init();
    const std::string label = c.lastOpen.value_or("(absent)");
    EXPECT_EQ(TimeManager::isNewDay(), c.newDay) << label;
    EXPECT_EQ(static_cast<int>(cap.errors().size()), c.errors) << label;
    // The start time is replaced in every case, even after an unreadable or future date, so the
    // next 24 hours count from this start.
    EXPECT_EQ(store().getString(save_keys::kLastOpenAppTime), "03/10/2025 08:00:00") << label;
    const PlayerNewDayData& d = PlayerDataManager::inter().playerNewDayData();
    EXPECT_EQ(d.videoGetGold, c.newDay ? 0 : 4) << label;
    EXPECT_EQ(d.spinWheelCount, c.newDay ? 2 : 0) << label;
    EXPECT_EQ(d.buyDailyDiamondGoods, c.newDay ? 1 : 0) << label;
    EXPECT_EQ(store().getInt(save_keys::kSpinWheelCount), c.newDay ? 2 : 0) << label;
    EXPECT_EQ(store().getInt(save_keys::kGetStarCount), c.newDay ? 0 : 9) << label;
  }
}

// An absent or empty date falls back to now silently, while text that cannot be read does so with
// one logged error.
TEST_F(DayClock, EnergyPeriodStartIsKeptOrTakenAsNow) {
  struct Case {
    std::optional<std::string> stored;
    eng::DateTime expected;
    int errors;
  } cases[] = {
      {"03/10/2025 07:00:00", {2025, 3, 10, 7, 0, 0}, 0},
      {std::nullopt, kNow, 0},
      {"", kNow, 0},
      {"7 o'clock", kNow, 1},
  };
  for (const Case& c : cases) {
    store().deleteAll();
    if (c.stored) store().setString(save_keys::kLastGetEnergyTime, *c.stored);
    eng::LogCapture cap;
    TimeManager::inter().Init();
    const std::string label = c.stored.value_or("(absent)");
    EXPECT_EQ(TimeManager::lastGetEnergyTime, c.expected) << label;
    // The fallback is stored too, so the next start finds a valid date.
    EXPECT_EQ(store().getString(save_keys::kLastGetEnergyTime), eng::WallClock::format(c.expected)) << label;
    EXPECT_EQ(static_cast<int>(cap.errors().size()), c.errors) << label;
  }
  // A huge stored value is named by a short prefix, not echoed whole.
  store().deleteAll();
  // 2 << 20 is 2097152 digits; with the 11 characters before them that makes the 2097163 bytes the
  // message must name.
  store().setString(save_keys::kLastGetEnergyTime, "03/10/2025 " + std::string(2 << 20, '7'));
  {
    eng::LogCapture cap;
    TimeManager::inter().Init();
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_LT(cap.errors()[0].size(), 200u) << cap.errors()[0].substr(0, 200);
    EXPECT_TRUE(cap.containsError("\"03/10/2025 777")) << cap.errors()[0].substr(0, 200);
    EXPECT_TRUE(cap.containsError("(2097163 bytes)")) << cap.errors()[0].substr(0, 200);
  }
  // The unreadable date above made the period start at now, so moving the clock on by 125 seconds
  // gives exactly 125.
  eng::WallClock::advance(125);
  EXPECT_EQ(TimeManager::getLastEnergyTimeSpace(), 125);
  TimeManager::lastGetEnergyTime = eng::DateTime{1, 1, 1, 0, 0, 0};  // far beyond an int of seconds
  // The span is about 64 billion seconds; it must stop at INT_MAX rather than wrap to a negative
  // number.
  EXPECT_EQ(TimeManager::getLastEnergyTimeSpace(), INT_MAX);
}

TEST_F(DayClock, TicksWholeSecondsOfGameTimeAndMeasuresTheFrame) {
  TimeManager& t = TimeManager::inter();
  t.Init();
  // 50 steps of 0.05 s make 2.5 s, of which only the 2 whole seconds are counted.
  for (int i = 0; i < 50; ++i) world.step(0.05);  // 2.5 s
  EXPECT_EQ(TimeManager::curRunAppTime, 2);
  EXPECT_NEAR(t.getFpsTime(), 0.05f, 1e-5f);
  // Init restarts the running time, which would otherwise carry on from 2.
  TimeManager::inter().Init();
  EXPECT_EQ(TimeManager::curRunAppTime, 0);
}

}  // namespace
