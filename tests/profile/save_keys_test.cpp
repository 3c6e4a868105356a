#include "profile/save_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace farshot;

// The composite keys are built from editor names; their exact text is the saved format.
TEST(SaveKeysTest, CompositeKeysJoinTheirPartsWithoutSeparators) {
  struct Case {
    std::string key, expected;
  } cases[] = {
      {save_keys::levelStarCount("Levels", 0, 0), "LevelsStarCount:GroupID0LevelID0"},
      {save_keys::levelUnlock("Levels", 2, 11), "LevelsLevelUnlock:GroupID2LevelID11"},
      {save_keys::levelBestScore("HuntLevels", 1, 3), "HuntLevelsLevelBestScore:GroupID1LevelID3"},
      {save_keys::boosterCount("ScoreBouns"), "BoosterCountScoreBouns"},
      {save_keys::itemUnlock(save_keys::kItemUnlockPrefix, "Gun02"), "UnlockGun02"},
      {save_keys::itemUnlock("Bought", "RedDot01"), "BoughtRedDot01"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

}  // namespace
