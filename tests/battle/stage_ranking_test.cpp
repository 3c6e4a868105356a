// The ranking list: its fifty placeholder rows, rows kept and switched off when fewer
// entries come, and a ladder without stages.
#include <gtest/gtest.h>

#include "battle/ui_stage_ranking_item_ui.h"
#include "battle/ui_stage_ranking_ui.h"
#include "battle_fixture.h"
#include "engine/core/log.h"

namespace farshot {
namespace {

using namespace battletest;

// Builds the ranking list in code and checks the rows it makes from a template, first with its own
// placeholder entries and then with entries passed to ShowRanking. Rows are made once and reused:
// a shorter list switches the surplus off instead of removing it. The texts for stage and stars
// come from the ladder, so each test picks the ladder that makes its numbers easy to follow. The
// first world step starts the list and must come before its rows are read.
class StageRankingTest : public ::testing::Test {
 protected:
  // Wires the list while its root is inactive and switches the root on last, so it wakes with its
  // references set. The returned reference lives as long as world_.
  UI_StageRankingUI& build(std::vector<BattleStage> ladder) {
    eng::SceneObject& root = world_.createObject("Ranking");
    root.setActive(false);
    ladder_ = &root.createChild("Ladder").addComponent<BattleStageManager>();
    ladder_->m_battleStages = std::move(ladder);
    eng::SceneObject& row = root.createChild("Row");
    UI_StageRanking_ItemUI& item = row.addComponent<UI_StageRanking_ItemUI>();
    item.rankText = &label(row, "Rank");
    item.nameText = &label(row, "Name");
    item.stageText = &label(row, "Stage");
    item.starCountText = &label(row, "Stars");
    // The template stays off, so a visible row has to be one that the list made and switched on.
    row.setActive(false);
    UI_StageRankingUI& list = root.addComponent<UI_StageRankingUI>();
    list.battleStageManager = ladder_;
    list.itemUI = &item;
    list.itemRoot = &root.createChild("Rows").transform();
    root.setActive(true);
    return list;
  }
  static std::string text(const eng::Ref<eng::Text>& t) { return t->text(); }
  // The size of itemUIs does not shrink, so the number of rows on show has to be counted from
  // their active flags.
  static int activeRows(const UI_StageRankingUI& list) {
    int n = 0;
    for (const auto& r : list.itemUIs) n += r->sceneObject().activeSelf() ? 1 : 0;
    return n;
  }
  eng::World world_;
  BattleStageManager* ladder_ = nullptr;
};

TEST_F(StageRankingTest, PlaceholdersFillFiftyRowsWithTheStageOfTheirWins) {
  // Stages of 20 wins each, the last open-ended: 60 wins fall in the open stage at 21.
  UI_StageRankingUI& list = build({ladderTier({20, 20, 0})});
  world_.step(0.05);
  ASSERT_EQ(list.itemUIs.size(), 50u);
  EXPECT_EQ(activeRows(list), 50);
  int stars = 0;
  // Asks the ladder directly for the first row's 60 wins; the star number comes back through the
  // second argument.
  const BattleStage::Stage* stage = ladder_->GetStage(60, stars);
  ASSERT_TRUE(stage);
  const UI_StageRanking_ItemUI& first = *list.itemUIs[0];
  EXPECT_EQ(text(first.rankText), "NO.1");
  EXPECT_EQ(text(first.nameText), "TestPlayer:1");
  EXPECT_EQ(text(first.stageText), stage->name());
  EXPECT_EQ(text(first.starCountText), "X" + std::to_string(stars));
  // Pins the number itself, since the line above would also pass if ladder and row were wrong
  // together. 60 wins play for the 61st, and 61 - 20 - 20 = 21.
  EXPECT_EQ(text(first.starCountText), "X21");
  const UI_StageRanking_ItemUI& last = *list.itemUIs[49];
  EXPECT_EQ(text(last.rankText), "NO.50");
  EXPECT_EQ(text(last.nameText), "TestPlayer:50");
  EXPECT_EQ(text(last.stageText), "Stage0") << "11 wins";
  EXPECT_EQ(text(last.starCountText), "X12");
  for (const auto& r : list.itemUIs) EXPECT_EQ(r->transform().parent(), list.itemRoot.get());
  EXPECT_FALSE(list.itemUI->sceneObject().activeSelf()) << "the template is no row";
}

TEST_F(StageRankingTest, FewerEntriesKeepTheRowsAndSwitchTheRestOff) {
  UI_StageRankingUI& list = build({ladderTier({3, 0})});
  world_.step(0.05);
  std::vector<UI_StageRankingUI::RankingData> ten;
  // Each entry carries the same rank of 99, so NO.10 on the tenth row can only come from its
  // position.
  for (int i = 0; i < 10; ++i) ten.push_back({"P" + std::to_string(i), 99, i});
  list.ShowRanking(ten);
  ASSERT_EQ(list.itemUIs.size(), 50u);
  EXPECT_EQ(activeRows(list), 10);
  EXPECT_EQ(text(list.itemUIs[9]->rankText), "NO.10") << "the position, not the entry's rank";
  EXPECT_EQ(text(list.itemUIs[9]->nameText), "P9");
  list.ShowRanking({});
  EXPECT_EQ(activeRows(list), 0);
  // Going back to fifty entries must switch the old rows on again; adding new ones would bring the
  // list to 100.
  list.ShowRanking(UI_StageRankingUI::PlaceholderRanking());
  EXPECT_EQ(activeRows(list), 50);
  EXPECT_EQ(list.itemUIs.size(), 50u);
}

TEST_F(StageRankingTest, LadderWithoutStagesIsReportedOnceAndRowsKeepTheirNames) {
  eng::LogCapture cap;
  UI_StageRankingUI& list = build({});
  world_.step(0.05);
  // Fifty rows need a stage, yet the problem is reported once and not once for each row.
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("no battle stage"));
  ASSERT_EQ(list.itemUIs.size(), 50u);
  EXPECT_EQ(text(list.itemUIs[0]->nameText), "TestPlayer:1");
  EXPECT_EQ(text(list.itemUIs[0]->stageText), "");
  // With no stage found the star number stays 0 and the stage text empty, while the name does not
  // depend on the ladder.
  EXPECT_EQ(text(list.itemUIs[0]->starCountText), "X0");
}

}  // namespace
}  // namespace farshot
