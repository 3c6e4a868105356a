// The battle content as shipped: the menu template runs its matchmaking up to the load of
// the battle level and fills its stage and ranking; the HUD template is wired to its own
// labels.
#include <gtest/gtest.h>

#include "match/shooting_player.h"
#include "battle/ui_battle_match_player_ui.h"
#include "battle/ui_battle_ui.h"
#include "battle/ui_game_battle_player_ui.h"
#include "battle/ui_game_battle_ui.h"
#include "battle/ui_stage_ranking_item_ui.h"
#include "battle/ui_stage_ranking_ui.h"
#include "battle_fixture.h"
#include "engine/scene/template_cache.h"
#include "kit/widgets/gui_button.h"
#include "levels/game_level.h"
#include "levels/levels_fixture.h"
#include "match/game_controller.h"
#include "profile/player_data_manager.h"

namespace farshot {
namespace {

using Status = UI_BattleUI::BattleStatus;

class BattleTemplatesTest : public testing::StoreWorldTest {
 protected:
  void SetUp() override {
    StoreWorldTest::SetUp();
    battletest::gNetworkUp = true;
    UI_BattleUI::networkReachable = &battletest::fakeNetwork;
  }
  void TearDown() override {
    UI_BattleUI::networkReachable = nullptr;
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
    GameController::gameLevelPrefab = nullptr;
    StoreWorldTest::TearDown();
  }
  eng::SceneObject* copy(const char* name) {
    eng::SceneObject* original = eng::loadTemplate(name);
    return original ? world().instantiate(*original) : nullptr;
  }
};

TEST_F(BattleTemplatesTest, MenuShowsItsStageAndRankingAndMatchesTowardsBattle01) {
  PlayerDataManager::inter().winCount(4);  // second stage of the ladder, its second star
  eng::SceneObject* menuCopy = copy("UI/BattleMenu");
  ASSERT_TRUE(menuCopy);
  eng::SceneObject& menu = *menuCopy;
  world().step(0.05);
  UI_BattleUI* ui = UI_BattleUI::instance();
  ASSERT_TRUE(ui);
  EXPECT_EQ(&ui->sceneObject(), &menu);
  EXPECT_EQ(ui->stageName->text(), "Bronze II");
  ASSERT_EQ(ui->stars.size(), 3u);
  const UI_StageRankingUI* ranking = menu.getComponentInChildren<UI_StageRankingUI>();
  ASSERT_TRUE(ranking);
  ASSERT_EQ(ranking->itemUIs.size(), 50u);
  EXPECT_EQ(ranking->itemUIs[0]->rankText->text(), "NO.1");
  EXPECT_EQ(ranking->itemUIs[0]->stageText->text(), "Gold");
  EXPECT_EQ(ranking->itemUIs[0]->starCountText->text(), "X45") << "60 wins: 15 climb the first four stages";

  ui->battleButton->onButtonEventClick.raise(&ui->battleButton->sceneObject());
  ASSERT_EQ(ui->status, Status::Login);
  ASSERT_TRUE(GameController::gameLevelPrefab);
  EXPECT_EQ(GameController::gameLevelPrefab->loadSceneName(), "Battle01");
  world().step(0.05);
  world().step(0.05);
  EXPECT_EQ(ui->status, Status::MatchPlayer);
  EXPECT_TRUE(ui->matchUI->sceneObject().activeInHierarchy());
  EXPECT_EQ(ui->matchUI->mPlayerName->text(), "Me");
  for (int i = 0; i < 200 && ui->status == Status::MatchPlayer; ++i) world().step(0.05);
  ASSERT_EQ(ui->status, Status::Matched);
  ASSERT_TRUE(GameController::oPlayer);
  EXPECT_EQ(ui->matchUI->oPlayerName->text(), GameController::oPlayer->playerName);
  ui->cancelConnectButton->onButtonEventClick.raise(nullptr);
  EXPECT_EQ(ui->status, Status::Wait) << "the cancel button is bound";
}

TEST_F(BattleTemplatesTest, HudIsWiredToItsPanels) {
  eng::SceneObject* hudCopy = copy("UI/BattleHUD");
  ASSERT_TRUE(hudCopy);
  eng::SceneObject& hud = *hudCopy;
  const UI_Game_BattleUI* panel = hud.getComponent<UI_Game_BattleUI>();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->mPlayerUI && panel->aiPlayerUI && panel->setText && panel->roundText && panel->currentPlayerFlash);
  EXPECT_EQ(panel->mPlayerUI->transform().parent(), panel->aiPlayerUI->transform().parent());
  EXPECT_EQ(panel->mPlayerUI->trophys.size(), 3u);
  EXPECT_TRUE(panel->mPlayerUI->transform().isChildOf(hud.transform())) << "references point into the copy";
}

}  // namespace
}  // namespace farshot
