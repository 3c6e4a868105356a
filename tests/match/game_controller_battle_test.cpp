// Battle: twelve alternating turns, the player first; the round score decides, a tie is
// the player's win; the win count moves by one and never below 0.
#include <gtest/gtest.h>

#include <limits>

#include "match_fixture.h"
#include "profile/player_data_manager.h"

namespace farshot {
namespace {

using Status = GameController::GameStatus;

// Level 0 as a windy battle, so the turn, score and wind events can be checked on the same match.
class BattleMatchTest : public testing::MatchTest {
 protected:
  void buildScene() override {
    MatchTest::buildScene();
    level(0).m_gameMode = ShootingGameMode::Battle;
    level(0).m_haveWind = true;
  }
  // Six turns a side: the player's shots score `mine`, the opponent's `theirs`.
  void playBattle(int mine, int theirs, int turns = GameController::kBattleTurns) {
    // Even steps book `mine`, so a call must begin on the player's turn or the two scores change
    // sides. An odd number of turns leaves the opponent to move next.
    for (int i = 0; i < turns; ++i) book(i % 2 == 0 ? mine : theirs);
  }
};

TEST_F(BattleMatchTest, TwelveTurnsAlternateFromThePlayerAndScoreOneRound) {
  start(&level(0));
  ASSERT_TRUE(GameController::mPlayer && GameController::oPlayer);
  const ShootingPlayer* me = GameController::mPlayer.get();
  const ShootingPlayer* them = GameController::oPlayer.get();
  EXPECT_FALSE(them->playerName.empty()) << "a made-up opponent gets a name";
  ASSERT_EQ(events_.turns.size(), 1u);
  EXPECT_EQ(events_.turns[0], me);
  EXPECT_EQ(data().currentPlayer.get(), me);

  book(10);
  EXPECT_EQ(data().currentPlayer.get(), them);
  EXPECT_TRUE(rig().isAIControl()) << "the computer's turn begins with its aim";
  book(8);
  EXPECT_EQ(data().currentPlayer.get(), me);
  EXPECT_FALSE(rig().isAIControl());
  // Nine turns give the player five more shots and the opponent four: 10 + 5 * 10 = 60 against 8 +
  // 4 * 8 = 40. The opponent's sixth shot is still to come.
  playBattle(10, 8, 9);  // eleven turns so far
  EXPECT_EQ(data().setFireCount, 11);
  EXPECT_EQ(controller().gameStatus, Status::Gaming);
  EXPECT_EQ(data().gameScore, 0) << "battle shots score the round, not the level";
  EXPECT_EQ(me->rounds[0].score, 60);
  EXPECT_EQ(them->rounds[0].score, 40);
  book(8);
  EXPECT_EQ(controller().gameStatus, Status::LevelComplete);
  EXPECT_FALSE(rig().enabled());
  EXPECT_EQ(data().fireCount, 12);
  // The per-round shot counter goes back to 0 when the round is scored, while fireCount keeps the
  // total of the match.
  EXPECT_EQ(data().setFireCount, 0);
  EXPECT_EQ(them->rounds[0].score, 48);
  // The event carries the index of the finished round, 0, whereas roundCount counts finished
  // rounds and is 1.
  EXPECT_EQ(events_.rounds, (std::vector<int>{0}));
  EXPECT_EQ(data().roundCount, 1);
  // One turn is raised by the start and twelve more by the twelve shots.
  EXPECT_EQ(events_.turns.size(), 13u);
  EXPECT_EQ(events_.winds, 13) << "the first wind, then one per turn";
  EXPECT_TRUE(me->rounds[0].isWin);
  EXPECT_FALSE(them->rounds[0].isWin);
  EXPECT_TRUE(me->isWin);
  EXPECT_FALSE(data().isNewBestScore);
}

TEST_F(BattleMatchTest, TheRoundScoreMovesTheWinCountByOneAndATieIsAWin) {
  struct Case {
    int winsBefore, mine, theirs;
    int winsAfter, reward;
    bool meWin, themWin;
  };
  // Six shots a side give 60:48, 54:54, 42:60 and 42:60. The tie sets both win flags, yet moves
  // the count from 3 to 4 like a win. The last loss starts from 0 wins, so the count stays at 0
  // and the move is 0, not -1.
  for (const Case k : {Case{3, 10, 8, 4, 300, true, false}, Case{3, 9, 9, 4, 300, true, true},
                       Case{3, 7, 10, 2, 0, false, true}, Case{0, 7, 10, 0, 0, false, true}}) {
    newWorld();
    // Each case starts from an empty store, so the 300 read below is the reward of this battle
    // alone and not a sum over the cases. The win count has to be written after this.
    store().deleteAll();
    PlayerDataManager::inter().winCount(k.winsBefore);
    start(&level(0));
    playBattle(k.mine, k.theirs);
    ASSERT_EQ(controller().gameStatus, Status::LevelComplete) << k.mine << ":" << k.theirs;
    EXPECT_EQ(store().getInt("PlayerWinCount", -1), k.winsAfter) << k.mine << ":" << k.theirs;
    EXPECT_EQ(data().winCountMove, k.winsAfter - k.winsBefore) << "what the result panel shows";
    EXPECT_EQ(store().getInt("PlayerGold"), k.reward);
    EXPECT_EQ(store().getInt("PlayerExp"), k.reward);
    EXPECT_EQ(GameController::mPlayer->isWin, k.meWin);
    EXPECT_EQ(GameController::oPlayer->isWin, k.themWin);
    EXPECT_FALSE(store().hasKey(level(0).starCountKey())) << "battles earn no stars";
  }
}

TEST_F(BattleMatchTest, AWinNearTheIntegerLimitKeepsTheGoldAndTheExperience) {
  // Only 47 below the int maximum of 2147483647, so a reward of 300 would overflow by 253 unless
  // the sum stops at the limit.
  PlayerDataManager::inter().gold(2147483600);
  PlayerDataManager::inter().exp(2147483600);
  start(&level(0));
  playBattle(10, 8);
  ASSERT_EQ(controller().gameStatus, Status::LevelComplete);
  EXPECT_EQ(store().getInt("PlayerGold"), std::numeric_limits<int>::max());
  EXPECT_EQ(store().getInt("PlayerExp"), std::numeric_limits<int>::max());
}

TEST_F(BattleMatchTest, RecordsKeptFromAnEarlierBattleStartClean) {
  // A restart reloads the battle scene with the records of the battle left behind.
  GameController::mPlayer = std::make_shared<ShootingPlayer>();
  // The two records are static and exist here before the controller does. The start has to reuse
  // them, which the kept name shows, and yet clear their scores and flags.
  GameController::oPlayer = std::make_shared<ShootingPlayer>();
  GameController::oPlayer->playerName = "Kim";
  GameController::mPlayer->SetRoundScore(0, 90);
  GameController::mPlayer->SetRoundWin(0);
  GameController::mPlayer->isWin = true;
  PlayerDataManager::inter().winCount(2);
  start(&level(0));
  EXPECT_EQ(GameController::oPlayer->playerName, "Kim");
  EXPECT_EQ(GameController::mPlayer->rounds[0].score, 0);
  // 30 against 60 loses and takes the wins from 2 to 1. Had the old 90 stayed, the player would
  // reach 120 and win instead.
  playBattle(5, 10);
  EXPECT_FALSE(GameController::mPlayer->isWin) << "the old win must not count for this battle";
  EXPECT_EQ(store().getInt("PlayerWinCount"), 1);
}

TEST_F(BattleMatchTest, SetPlayerWinCountsRoundWinsAndOnlySetsFlags) {
  start(&level(0));
  ShootingPlayer& me = *GameController::mPlayer;
  ShootingPlayer& them = *GameController::oPlayer;
  them.SetRoundWin(0);
  them.SetRoundWin(1);
  me.SetRoundWin(2);
  // One round won against two, so only the opponent's flag is set.
  controller().SetPlayerWin();
  EXPECT_FALSE(me.isWin);
  EXPECT_TRUE(them.isWin);
  me.SetRoundWin(0);
  me.SetRoundWin(1);
  // The player now holds three round wins against two. The opponent's flag from the first call
  // stays, so both are set.
  controller().SetPlayerWin();
  EXPECT_TRUE(me.isWin);
  EXPECT_TRUE(them.isWin) << "flags are never cleared here";
}

TEST(ShootingPlayerTest, RoundRecordsIgnoreIndicesOutsideTheThreeRounds) {
  ShootingPlayer p;
  p.SetRoundScore(1, 30);
  // Scores add up within a round: 30 + 30 = 60. The valid indices are 0 to 2, and the calls below
  // step just past both ends.
  p.SetRoundScore(1, 30);
  p.SetRoundScore(3, 10);
  p.SetRoundScore(-1, 10);
  EXPECT_EQ(p.rounds[1].score, 60);
  EXPECT_EQ(p.GetRoundData(3), nullptr);
  EXPECT_FALSE(p.GetRoundWin(5));
  p.SetRoundWin(3);
  for (const auto& r : p.rounds) EXPECT_FALSE(r.isWin);
  // The name is drawn at random, so many draws are needed to make a pick from outside the list
  // likely to show.
  for (int i = 0; i < 200; ++i) {
    p.SetRandomName();
    EXPECT_NE(
        std::find(ShootingPlayer::kRandomNames.begin(), ShootingPlayer::kRandomNames.end(), p.playerName),
        ShootingPlayer::kRandomNames.end());
  }
}

}  // namespace
}  // namespace farshot
