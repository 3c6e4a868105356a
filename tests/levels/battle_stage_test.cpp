/*
 * Builds small ladders of tiers and stages by hand and checks which stage a number of wins lands
 * on. The manager's GetStage returns the stage and writes the star count to start from into its
 * second argument. The stages are compared by address and point into m_battleStages, so they are
 * fetched after each assignment to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "levels/battle_stage_manager.h"

namespace farshot {
namespace {

// Ids count from 0 inside each tier, so stages of different tiers can share one.
BattleStage tier(std::vector<int> stars) {
  BattleStage t;
  int id = 0;
  for (int s : stars) {
    BattleStage::Stage stage;
    stage.m_starCount = s;
    stage.m_id = id++;
    t.m_stages.push_back(stage);
  }
  return t;
}

class BattleStageTest : public ::testing::Test {
 protected:
  eng::World world_;
  BattleStageManager& manager_ = world_.createObject("Stages").addComponent<BattleStageManager>();
};

// A takes wins 0 to 2, B 3 to 5, and C the rest. The start count is the place inside the stage: 5
// wins give 5 - 3 + 1 = 3, and 20 give 20 - 6 + 1 = 15, past C's own five. Negative wins count as
// 0.
TEST_F(BattleStageTest, WinCountsClimbTheLadderOneStarPerWin) {
  // Tiers [[3, 3], [5]]: stages A, B, C.
  manager_.m_battleStages = {tier({3, 3}), tier({5})};
  const BattleStage::Stage* a = manager_.m_battleStages[0].GetStage(0);
  const BattleStage::Stage* b = manager_.m_battleStages[0].GetStage(1);
  const BattleStage::Stage* c = manager_.m_battleStages[1].GetStage(0);
  struct Case {
    int wins;
    const BattleStage::Stage* stage;
    int startCount;
  };
  for (const Case k : {Case{0, a, 1}, Case{2, a, 3}, Case{3, b, 1}, Case{5, b, 3}, Case{6, c, 1},
                       Case{10, c, 5}, Case{20, c, 15}, Case{-4, a, 1}}) {
    // A value no case expects, so an unwritten result fails.
    int start = -99;
    EXPECT_EQ(manager_.GetStage(k.wins, start), k.stage) << k.wins;
    EXPECT_EQ(start, k.startCount) << k.wins;
  }
}

TEST_F(BattleStageTest, EmptyTiersAreSkippedAndNeverHideTheTopStage) {
  manager_.m_battleStages = {tier({}), tier({2}), tier({})};
  const BattleStage::Stage* only = manager_.m_battleStages[1].GetStage(0);
  int start = 0;
  EXPECT_EQ(manager_.GetStage(1, start), only);
  EXPECT_EQ(start, 2);
  // The last tier is empty: the ladder's last stage still catches every higher count.
  EXPECT_EQ(manager_.GetStage(9, start), only);
  EXPECT_EQ(start, 10);
}

TEST_F(BattleStageTest, AnEmptyLadderAnswersNoneAndLeavesStartCountAlone) {
  int start = 42;
  EXPECT_EQ(manager_.GetStage(3, start), nullptr);
  EXPECT_EQ(start, 42);
  manager_.m_battleStages = {tier({}), tier({})};
  EXPECT_EQ(manager_.GetStage(0, start), nullptr);
  EXPECT_EQ(start, 42);
}

// The first stage uses up wins 0 and 1 and the zero-star one takes none, so 2 wins begin the
// third.
TEST_F(BattleStageTest, AnOpenEndedStageInTheMiddleIsPassedOver) {
  manager_.m_battleStages = {tier({2, 0, 2})};
  const auto& stages = manager_.m_battleStages[0];
  int start = 0;
  EXPECT_EQ(manager_.GetStage(2, start), stages.GetStage(2));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(stages.GetStage(3), nullptr);
  EXPECT_EQ(stages.GetStage(-1), nullptr);
}

TEST_F(BattleStageTest, NamesComeFromTheirLanguageRecords) {
  BattleStage t = tier({1});
  t.m_name.languages = {Olo_Language(eng::SystemLanguage::English, "Bronze", 60)};
  t.m_stages[0].m_name.languages = {Olo_Language(eng::SystemLanguage::English, "Bronze I", 60)};
  EXPECT_EQ(t.name(), "Bronze");
  EXPECT_EQ(t.GetStage(0)->name(), "Bronze I");
  EXPECT_EQ(BattleStage{}.name(), "");
}

}  // namespace
}  // namespace farshot
