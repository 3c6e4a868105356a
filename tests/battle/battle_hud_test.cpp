// The battle HUD through a whole battle of twelve turns (shots left, both round scores,
// the leader first, the turn marker and text, the trophies), and the result panel's
// tally, title and winner marker.
#include <gtest/gtest.h>

#include "battle/ui_game_battle_complete_ui.h"
#include "battle/ui_game_battle_player_ui.h"
#include "battle/ui_game_battle_ui.h"
#include "battle_fixture.h"
#include "match/match_fixture.h"

namespace farshot {
namespace {

using namespace battletest;
using Status = GameController::GameStatus;

// Builds the battle panels in code and checks what they display against scores and rounds that the
// tests set themselves. The HUD tests book rings with the running match controller, step the world
// so that the panel catches up, and then read its labels, sibling order and marker. The result
// tests run no controller: they fill the two static player records and call Show directly. Both
// use side panels made here, each with a name, a score and three trophies, placed at different
// positions so that a marker's position tells which side it is on.
UI_Game_BattlePlayerUI& sidePanel(eng::SceneObject& parent, const std::string& name, glm::vec3 at) {
  eng::SceneObject& o = parent.createChild(name);
  o.transform().localPosition(at);
  UI_Game_BattlePlayerUI& panel = o.addComponent<UI_Game_BattlePlayerUI>();
  panel.playerNameText = &label(o, "Name");
  panel.scoreText = &label(o, "Score");
  for (int i = 0; i < 3; ++i) panel.trophys.emplace_back(&image(o, "Trophy" + std::to_string(i)));
  return panel;
}

// Compares the channels exactly, which works because a won trophy takes the constant itself and
// not a computed shade. The round indexes the trophies unchecked, so it must be 0 to 2.
bool yellow(const UI_Game_BattlePlayerUI& panel, int round) {
  const eng::Color c = panel.trophys[static_cast<std::size_t>(round)]->color();
  const eng::Color y = UI_Game_BattlePlayerUI::kTrophyColor;
  return c.r == y.r && c.g == y.g && c.b == y.b && c.a == y.a;
}

class BattleHudTest : public testing::MatchTest {
 protected:
  void buildScene() override {
    // The base builds the levels first; only then is there a level 0 to switch to battle mode.
    MatchTest::buildScene();
    level(0).m_gameMode = ShootingGameMode::Battle;
  }
  UI_Game_BattleUI& makeHud() {
    eng::SceneObject& root = world().createObject("BattleHUD");
    // The root stays inactive while the panel is wired and is activated last, when every reference
    // is in place.
    root.setActive(false);
    // Both sides share one parent, because the leader is shown first by sibling index, which only
    // orders children of the same object.
    eng::SceneObject& sides = root.createChild("Sides");
    UI_Game_BattleUI& hud = root.addComponent<UI_Game_BattleUI>();
    hud.mPlayerUI = &sidePanel(sides, "Me", {0, 100, 0});
    hud.aiPlayerUI = &sidePanel(sides, "Opponent", {0, 0, 0});
    hud.currentPlayerFlash = &root.createChild("Flash").transform();
    hud.setText = &label(root, "Shots");
    hud.roundText = &label(root, "Round");
    root.setActive(true);
    return hud;
  }
};

TEST_F(BattleHudTest, FollowsTwelveTurnsAndKeepsTheDecidedRoundOnShow) {
  // The controller's first frame may run before or after the panel's: either way the
  // panel knows the first turn and both names.
  for (bool hudFirst : {true, false}) {
    SCOPED_TRACE(hudFirst ? "panel made before the controller" : "panel made after the controller");
    newWorld();
    // The opponent's record is static and outlives a world, so each pass sets a new one before the
    // match starts.
    GameController::oPlayer = std::make_shared<ShootingPlayer>();
    GameController::oPlayer->playerName = "Kim";
    UI_Game_BattleUI* hudPtr = hudFirst ? &makeHud() : nullptr;
    start(&level(0), true, 0);
    if (!hudPtr) hudPtr = &makeHud();
    step();
    UI_Game_BattleUI& hud = *hudPtr;
    UI_Game_BattlePlayerUI& mine = *hud.mPlayerUI;
    UI_Game_BattlePlayerUI& theirs = *hud.aiPlayerUI;
    ASSERT_EQ(controller().gameStatus, Status::Gaming);
    EXPECT_EQ(mine.playerNameText->text(), "Me");
    EXPECT_EQ(theirs.playerNameText->text(), "Kim");
    EXPECT_EQ(hud.roundText->text(), "Your Round");
    EXPECT_EQ(hud.setText->text(), "5");

    // The player scores 6 a shot, the opponent 10 from its second shot: the lead changes.
    const int mineRings[] = {6, 6, 6, 6, 6, 6};
    // Only the first five are used in the loop, for 0 + 4 x 10 = 40; the last 0 matches the
    // twelfth turn, booked separately below.
    const int theirRings[] = {0, 10, 10, 10, 10, 0};
    int myScore = 0;
    int theirScore = 0;
    // Stops one turn short, because the twelfth ends the round and the checks for a running battle
    // would no longer hold.
    for (int turn = 0; turn < 11; ++turn) {
      SCOPED_TRACE("after turn " + std::to_string(turn + 1));
      const bool myTurn = turn % 2 == 0;
      // Halving the turn gives each side its own shot number: turns 4 and 5 are both third shots,
      // a 6 and a 10, which take the score from 12:10 to 18:20.
      const int ring = myTurn ? mineRings[turn / 2] : theirRings[turn / 2];
      (myTurn ? myScore : theirScore) += ring;
      book(ring);
      step();
      // The integer division makes the count drop only after the opponent's shot: 5 after turn 1,
      // 4 after turns 2 and 3, and 0 after turn 11.
      EXPECT_EQ(hud.setText->text(), std::to_string(5 - (turn + 1) / 2));
      EXPECT_EQ(mine.scoreText->text(), std::to_string(myScore));
      EXPECT_EQ(theirs.scoreText->text(), std::to_string(theirScore));
      // The lead goes back and forth, 18:20, 24:20, 24:30, and reaches a tie at 30:30 after the
      // ninth turn, which must bring Me back to first place.
      const UI_Game_BattlePlayerUI& leader = theirScore > myScore ? theirs : mine;
      EXPECT_EQ(leader.transform().siblingIndex(), 0u) << "the leader first, a tie keeps Me first";
      const bool nextMine = !myTurn;
      EXPECT_EQ(hud.roundText->text(), nextMine ? "Your Round" : "Kim's Round");
      // The marker is compared after any reordering, so it must sit on the panel's current
      // position.
      EXPECT_EQ(hud.currentPlayerFlash->position(), (nextMine ? mine : theirs).transform().position());
    }
    EXPECT_EQ(myScore, 36);
    EXPECT_EQ(theirScore, 40);
    book(0);  // the twelfth turn decides the round: 36 to 40
    step(2);
    ASSERT_EQ(controller().gameStatus, Status::LevelComplete);
    EXPECT_EQ(data().roundCount, 1) << "the controller has moved on";
    EXPECT_EQ(mine.scoreText->text(), "36") << "the decided round stays on show";
    EXPECT_EQ(theirs.scoreText->text(), "40");
    EXPECT_EQ(hud.setText->text(), "0");
    EXPECT_EQ(theirs.transform().siblingIndex(), 0u);
    EXPECT_TRUE(yellow(theirs, 0));
    EXPECT_FALSE(yellow(mine, 0));
    // Only the decided round's trophy is coloured; the controller's round count is already 1, so
    // using it as the index would colour this one.
    EXPECT_FALSE(yellow(theirs, 1));
  }
}

TEST_F(BattleHudTest, OpponentTakesFirstPlaceOnlyWhenStrictlyAhead) {
  UI_Game_BattleUI& hud = makeHud();
  start(&level(0));
  book(8);
  step();
  EXPECT_EQ(hud.mPlayerUI->transform().siblingIndex(), 0u);
  book(8);
  step();
  EXPECT_EQ(hud.mPlayerUI->transform().siblingIndex(), 0u) << "8 to 8 keeps Me first";
  // Two turns are booked before a single step, so the panel has to work from the totals, 8 + 0
  // against 8 + 1, and cannot rely on seeing every turn.
  book(0);
  book(1);
  step();
  EXPECT_EQ(hud.aiPlayerUI->transform().siblingIndex(), 0u) << "8 to 9";
}

TEST(BattlePlayerPanel, TrophiesColourOnlyWithinTheirCount) {
  eng::World world;
  eng::SceneObject& root = world.createObject("Panels");
  UI_Game_BattlePlayerUI& panel = sidePanel(root, "P", {0, 0, 0});
  const eng::Color before = panel.trophys[2]->color();
  // With three trophies the valid indexes are 0 to 2, so 3 and -1 fall just outside on either side
  // and must change nothing.
  panel.SetRoundWin(3);
  panel.SetRoundWin(-1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(yellow(panel, i));
  EXPECT_EQ(panel.trophys[2]->color().g, before.g);
  panel.SetRoundWin(2);
  EXPECT_TRUE(yellow(panel, 2));
  EXPECT_FLOAT_EQ(UI_Game_BattlePlayerUI::kTrophyColor.g, 235.0f / 255.0f);
  EXPECT_FLOAT_EQ(UI_Game_BattlePlayerUI::kTrophyColor.b, 4.0f / 255.0f);
}

class BattleResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SceneObject& root = world_.createObject("Result");
    mine_ = &sidePanel(root, "Me", {-200, 0, 0});
    theirs_ = &sidePanel(root, "Opponent", {200, 0, 0});
    panel_ = &root.addComponent<UI_Game_BattleCompleteUI>();
    panel_->mPlayerUI = mine_;
    panel_->oPlayerUI = theirs_;
    panel_->titleText = &label(root, "Title");
    panel_->scoreText = &label(root, "Score");
    panel_->flash = &root.createChild("Flash");
    panel_->winUI = &root.createChild("Win");
    GameController::mPlayer = std::make_shared<ShootingPlayer>();
    GameController::oPlayer = std::make_shared<ShootingPlayer>();
    GameController::oPlayer->playerName = "Amy";
  }
  void TearDown() override {
    // The records are static, so they are released here to keep them from reaching the next test.
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
  }
  eng::World world_;
  UI_Game_BattlePlayerUI* mine_ = nullptr;
  UI_Game_BattlePlayerUI* theirs_ = nullptr;
  UI_Game_BattleCompleteUI* panel_ = nullptr;
};

TEST_F(BattleResultTest, TallyTitleAndWinnerMarker) {
  struct Case {
    const char* what;
    // These hold the indexes of the rounds won, not how many: {0, 2} is two wins, the first and
    // the third round.
    std::vector<int> myRounds, theirRounds;
    const char* score;
    const char* title;
    int winner;  // 0 none, 1 me, 2 opponent
  };
  const Case cases[] = {
      {"player wins the round", {0}, {}, "1:0", "YOU WIN!", 1},
      {"opponent wins the round", {}, {0}, "0:1", "YOU LOSE!", 2},
      {"a tied round marks both", {0}, {0}, "1:1", "LEVEL THE SCORE", 0},
      {"nothing decided", {}, {}, "0:0", "LEVEL THE SCORE", 0},
      {"two rounds to one", {0, 2}, {1}, "2:1", "YOU WIN!", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Called again for each case to get new panels and new player records; otherwise the rounds
    // won would add up from case to case. The member pointers then refer to the newest panels, and
    // the earlier ones stay in the world unused.
    SetUp();
    for (int r : k.myRounds) GameController::mPlayer->SetRoundWin(r);
    for (int r : k.theirRounds) GameController::oPlayer->SetRoundWin(r);
    panel_->Show();
    EXPECT_EQ(panel_->scoreText->text(), k.score);
    EXPECT_EQ(panel_->titleText->text(), k.title);
    EXPECT_EQ(mine_->playerNameText->text(), "Me");
    EXPECT_EQ(theirs_->playerNameText->text(), "Amy");
    // The flash and the winner marker appear only when one side has more rounds, so 1:1 and 0:0
    // both hide them.
    EXPECT_EQ(panel_->flash->activeSelf(), k.winner != 0);
    EXPECT_EQ(panel_->winUI->activeSelf(), k.winner != 0);
    if (k.winner) {
      const glm::vec3 at = (k.winner == 1 ? mine_ : theirs_)->transform().position();
      EXPECT_EQ(panel_->flash->transform().position(), at);
      EXPECT_EQ(panel_->winUI->transform().position(), at);
    }
    // Trophies follow the round index, so two wins in rounds 0 and 2 colour the first and third
    // and not simply the first two.
    for (int r : k.myRounds) EXPECT_TRUE(yellow(*mine_, r));
    for (int r : k.theirRounds) EXPECT_TRUE(yellow(*theirs_, r));
  }
}

TEST_F(BattleResultTest, MissingOpponentRecordCountsNoRounds) {
  // Show has to cope with a null record: the opponent then counts 0 rounds and gets an empty name.
  GameController::oPlayer.reset();
  GameController::mPlayer->SetRoundWin(0);
  panel_->Show();
  EXPECT_EQ(panel_->scoreText->text(), "1:0");
  EXPECT_EQ(theirs_->playerNameText->text(), "");
}

}  // namespace
}  // namespace farshot
