// The profile's field table is the one list of what is stored and reported. A store written
// by earlier builds (these literal keys are what players' devices hold) must load into the
// same values, a save must write exactly those keys, and --state-out must show the profile
// under the names the tests and tools read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/state_out.h"
#include "engine/scene/field_store.h"
#include "engine/scene/type_registry.h"
#include "profile/player_data_manager.h"
#include "profile/profile_fixture.h"
#include "profile/profile_state.h"

namespace {

using namespace farshot;
using Profile = profile_test::ProfileFixture;

struct StoredInt {
  const char* key;  // as earlier builds wrote it, misspellings and all
  int value;
  std::function<int(const PlayerDataManager&)> read;
};

// Distinct values, so a key read into the wrong field shows.
const std::vector<StoredInt>& oldStore() {
  static const std::vector<StoredInt> rows = {
      {"PlayerEnergy", 4, [](const PlayerDataManager& m) { return m.energy(); }},
      {"PlayerGold", 1234, [](const PlayerDataManager& m) { return m.gold(); }},
      {"PlayerExp", 777, [](const PlayerDataManager& m) { return m.exp(); }},
      {"PlayerDiamond", 56, [](const PlayerDataManager& m) { return m.diamond(); }},
      {"PlayerWinCount", 9, [](const PlayerDataManager& m) { return m.winCount(); }},
      {"Player_VideoGetGold", 2,
       [](const PlayerDataManager& m) { return m.playerNewDayData().videoGetGold; }},
      {"Player_VideoGetDiamond", 3,
       [](const PlayerDataManager& m) { return m.playerNewDayData().videoGetDiamond; }},
      {"Player_VideoGetEnergy", 5,
       [](const PlayerDataManager& m) { return m.playerNewDayData().videoGetEnergy; }},
      {"Player_VideoGetMoves", 6,
       [](const PlayerDataManager& m) { return m.playerNewDayData().videoGetMoves; }},
      {"Player_VideoGetSpinWheel", 7,
       [](const PlayerDataManager& m) { return m.playerNewDayData().videoGetSpinWheel; }},
      {"Player_SpinWheelCount", 8,
       [](const PlayerDataManager& m) { return m.playerNewDayData().spinWheelCount; }},
      {"Player_CompletedLevelCount", 10,
       [](const PlayerDataManager& m) { return m.playerNewDayData().completedLevelCount; }},
      {"Player_CompletedNewLevelCount", 11,
       [](const PlayerDataManager& m) { return m.playerNewDayData().completedNewLevelCount; }},
      {"Player_GetStarCount", 12,
       [](const PlayerDataManager& m) { return m.playerNewDayData().getStarCount; }},
      {"BuyDailyDiamondGoods", 13,
       [](const PlayerDataManager& m) { return m.playerNewDayData().buyDailyDiamondGoods; }},
  };
  return rows;
}

TEST_F(Profile, AStoreWrittenByEarlierBuildsLoadsTheSameAndSavesTheSameKeys) {
  for (const StoredInt& row : oldStore()) store().setInt(row.key, row.value);
  PlayerDataManager& m = PlayerDataManager::inter();
  for (const StoredInt& row : oldStore()) EXPECT_EQ(row.read(m), row.value) << row.key;
  EXPECT_EQ(m.preWinCount(), 9) << "not stored: starts at the stored win count";

  // The table names exactly the keys earlier builds wrote, no more.
  std::vector<std::string> expected;
  for (const StoredInt& row : oldStore()) expected.push_back(row.key);
  std::vector<std::string> keys = eng::storedKeys(*eng::TypeRegistry::of<PlayerDataManager>());
  std::sort(expected.begin(), expected.end());
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, expected);

  // A save writes every one of them back as an int, under the same text.
  store().deleteAll();
  m.gold(1235);
  for (const StoredInt& row : oldStore()) {
    ASSERT_TRUE(store().hasKey(row.key)) << row.key;
    EXPECT_EQ(store().getInt(row.key, -1), row.key == std::string("PlayerGold") ? 1235 : row.value)
        << row.key;
  }
}

TEST_F(Profile, StateOutShowsTheProfileUnderItsReportedNames) {
  for (const StoredInt& row : oldStore()) store().setInt(row.key, row.value);
  PlayerDataManager::inter();
  registerProfileState();
  const nlohmann::json profile = nlohmann::json::parse(eng::StateOut::snapshot()).at("profile");
  const nlohmann::json expected = {
      {"present", true},
      {"energy", 4},
      {"gold", 1234},
      {"exp", 777},
      {"diamond", 56},
      {"winCount", 9},
      {"preWinCount", 9},
      {"playerLevelData", {4, 27, 350}},
      {"playerNewDayData",
       {{"videoGetGold", 2},
        {"videoGetDiamond", 3},
        {"videoGetEnergy", 5},
        {"videoGetMoves", 6},
        {"videoGetSpinWheel", 7},
        {"spinWheelCount", 8},
        {"completedLevelCount", 10},
        {"completedNewLevelCount", 11},
        {"getStarCount", 12},
        {"buyDailyDiamondGoods", 13}}},
  };
  for (const auto& [key, value] : expected.items())
    EXPECT_EQ(profile.value(key, nlohmann::json()), value) << key;
  // The rest of the section is the day clock's, which is no component field.
  for (const auto& [key, value] : profile.items())
    EXPECT_TRUE(expected.contains(key) || key == "isNewDay" || key == "curRunAppTime" ||
                key == "lastCloseAppTime" || key == "lastGetEnergyTime")
        << "unexpected profile." << key;
  eng::StateOut::remove("profile");
  eng::StateOut::remove("settings");
}

}  // namespace
