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
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "battle/ui_stage_ranking_ui.h"
#include "battle_fixture.h"
#include "engine/scene/template_cache.h"
#include "kit/widgets/gui_button.h"
#include "levels/game_level.h"
#include "levels/game_level_group.h"
#include "levels/game_level_manager.h"
#include "levels/levels_fixture.h"
#include "match/game_controller.h"
#include "profile/player_data_manager.h"

namespace farshot {
namespace {

using Status = UI_BattleUI::BattleStatus;

// Runs copies of the shipped menu and HUD templates in a stepped world and checks what they show
// and hand on. A win count stored in the player data decides the menu's stage; pressing the battle
// button then passes that stage's level to the game controller and starts the matchmaking, which
// moves on as the world is stepped. The network check is replaced by a fake that reports a
// connection, so the result does not depend on the machine. That hook, the player records and the
// chosen level are static, so they are cleared before the store world is torn down.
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
  // Returns null when the template cannot be loaded, so callers assert on the result before using
  // it. The loaded original is only the source of the copy.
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
  // The menu needs a frame before its instance and its texts can be read.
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
  EXPECT_EQ(ranking->itemUIs[0]->stageText->text(), "Master III");
  // The count starts at one on reaching the last stage, so 60 wins show 60 - 46 + 1 = 15 stars.
  EXPECT_EQ(ranking->itemUIs[0]->starCountText->text(), "X15") << "60 wins: 46 climb the first eleven stages";
  const eng::Image* badge = ranking->itemUIs[0]->badgeImage.get();
  ASSERT_TRUE(badge) << "each row carries its stage's badge";
  ASSERT_TRUE(badge->sprite());
  EXPECT_EQ(badge->sprite()->name(), "Textures/UI/StageMaster3");
  EXPECT_TRUE(badge->sceneObject().activeInHierarchy());

  // Raising the button's own event runs the handler bound in the template, without any pointer
  // input.
  ui->battleButton->onButtonEventClick.raise(&ui->battleButton->sceneObject());
  ASSERT_EQ(ui->status, Status::Login);
  ASSERT_TRUE(GameController::gameLevelPrefab);
  EXPECT_EQ(GameController::gameLevelPrefab->loadSceneName(), "Battle01");
  world().step(0.05);
  world().step(0.05);
  EXPECT_EQ(ui->status, Status::MatchPlayer);
  EXPECT_TRUE(ui->matchUI->sceneObject().activeInHierarchy());
  EXPECT_EQ(ui->matchUI->mPlayerName->text(), "Me");
  // Matchmaking takes a varying number of frames, so this waits for the status to change, for at
  // most 200 x 0.05 = 10 s; a search that never ends fails the next assertion instead of hanging.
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
  // The HUD puts the leader first by sibling index, which only works while both panels have the
  // same parent.
  EXPECT_EQ(panel->mPlayerUI->transform().parent(), panel->aiPlayerUI->transform().parent());
  EXPECT_EQ(panel->mPlayerUI->trophys.size(), 3u);
  EXPECT_TRUE(panel->mPlayerUI->transform().isChildOf(hud.transform())) << "references point into the copy";
}

// The opponent's ring draw and the wind come from the level, so a stage that handed over
// the first level for every win count would leave the top of the ladder as easy as its foot.
TEST_F(BattleTemplatesTest, EachStageBattlesItsOwnLevelHarderUpTheLadder) {
  struct Case {
    int wins;
    int levelID;
    const char* stage;
  };
  // The cases include both sides of the last boundary, 45 and 46 wins, and 500 wins, which must
  // stay on the last stage and its level 11 instead of running past the end.
  for (const Case c : {Case{0, 0, "Bronze I"}, Case{4, 1, "Bronze II"}, Case{9, 3, "Silver I"},
                       Case{45, 10, "Master II"}, Case{46, 11, "Master III"}, Case{500, 11, "Master III"}}) {
    SCOPED_TRACE(c.wins);
    PlayerDataManager::inter().winCount(c.wins);
    eng::SceneObject* menu = copy("UI/BattleMenu");
    ASSERT_TRUE(menu);
    world().step(0.05);
    // Fetched again in every pass, since the previous menu has been destroyed and its pointer is
    // no longer valid.
    UI_BattleUI* ui = UI_BattleUI::instance();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->stageName->text(), c.stage);
    if (std::string_view(c.stage) == "Master III") {
      for (const auto& star : ui->stars) {
        EXPECT_FALSE(star && star->activeSelf()) << "the open-ended stage shows its count, no star under it";
      }
    }
    ui->battleButton->onButtonEventClick.raise(&ui->battleButton->sceneObject());
    const GameLevel* level = GameController::gameLevelPrefab.get();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelID(), c.levelID);
    EXPECT_EQ(level->loadSceneName(), "Battle01");
    EXPECT_TRUE(level->targetSetting()) << "the computer's rings land on the level's target";
    // Looks up the menu's own level under the same name; getting the same object would mean the
    // controller's level dies with the menu.
    EXPECT_NE(&level->sceneObject(), menu->find("BattleLevels/" + level->sceneObject().name()))
        << "the level is a copy that outlives the menu";
    // The old menu is removed at once and a frame passes, so the next pass starts without a second
    // menu in the world.
    world().destroyNow(*menu);
    world().step(0.05);
  }

  eng::SceneObject* menu = copy("UI/BattleMenu");
  ASSERT_TRUE(menu);
  const GameLevelManager* manager = menu->getComponentInChildren<GameLevelManager>();
  ASSERT_TRUE(manager);
  const GameLevelGroup* group = manager->GetGroup(0);
  ASSERT_TRUE(group);
  // Twelve levels give the ids 0 to 11, matching the highest id expected in the cases above.
  ASSERT_EQ(group->levelCount(), 12);
  for (int i = 1; i < group->levelCount(); ++i) {
    // Wind must rise at every step, while the distance may stay the same between neighbours but
    // never shrink.
    EXPECT_GT(group->GetLevel(i)->maxWindIntensity(), group->GetLevel(i - 1)->maxWindIntensity()) << i;
    EXPECT_GE(group->GetLevel(i)->targetDistance(), group->GetLevel(i - 1)->targetDistance()) << i;
    // The id has to equal the position in the group, which lets the ids expected above stand for
    // places on the ladder.
    EXPECT_EQ(group->GetLevel(i)->levelID(), i);
  }
}

}  // namespace
}  // namespace farshot
