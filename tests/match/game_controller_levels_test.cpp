// Levels mode: limits, three stars, the completion rewards and what they write.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "match_fixture.h"
#include "profile/player_data_manager.h"
#include "targets/shooting_target_setting.h"

namespace farshot {
namespace {

using Status = GameController::GameStatus;
using RigStatus = ShootingPlayerController::PlayerGamingStatus;

// Uses the base scene unchanged. The tests build on its level 0 having five bullets, stars at 10,
// 20 and 30 points and no wind, and each alters only what it needs before the start.
class LevelsMatchTest : public testing::MatchTest {};

TEST_F(LevelsMatchTest, CreationCopiesTheRigUnderPlayerRootAndLoadsTheLevelsProgress) {
  // Progress is written before the start because the start is what loads it into the level.
  store().setInt(level(0).starCountKey(), 2);
  store().setInt(level(0).bestScoreKey(), 17);
  GameController& c = start(&level(0));
  auto* live = dynamic_cast<ShootingPlayerController*>(c.playerController.get());
  ASSERT_NE(live, nullptr);
  // The rig in play is a copy of the template, and the copy is the one that registers as the
  // instance.
  EXPECT_NE(live, rigTemplate_);
  EXPECT_EQ(ShootingPlayerController::instance(), live);
  EXPECT_EQ(live->sceneObject().parent(), c.playerRoot.get());
  EXPECT_EQ(live->transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(level(0).starCount(), 2);
  EXPECT_EQ(level(0).bestScore(), 17);
  EXPECT_EQ(GameController::instance(), &c);
  EXPECT_EQ(c.gameStatus, Status::Gaming);
  // Wait is the initial state and raises no event, so Gaming is the first one recorded.
  EXPECT_EQ(events_.statuses, (std::vector<Status>{Status::Gaming}));
  EXPECT_FLOAT_EQ(data().gamingStartTime, static_cast<float>(testing::kDt))
      << "play starts on the first frame";
}

TEST_F(LevelsMatchTest, TheMenusChosenLevelReplacesTheScenesOwn) {
  // A static choice made before the start takes precedence over the level handed to the scene,
  // which is level 0 here.
  GameController::gameLevelPrefab = &level(1);
  GameController& c = start(&level(0));
  EXPECT_EQ(c.gameLevel.get(), &level(1));
  EXPECT_EQ(data().gameLevel.get(), &level(1));
}

TEST_F(LevelsMatchTest, WithoutALevelThereIsNoMatchToPlay) {
  eng::LogCapture cap;
  GameController& c = start(nullptr, true, 3);
  // Without a level no match data is created, and BookShot answers false instead of playing a
  // shot.
  EXPECT_EQ(c.gamingData(), nullptr);
  EXPECT_EQ(c.gameStatus, Status::Wait);
  EXPECT_TRUE(cap.containsError("no level to play"));
  std::string error;
  EXPECT_FALSE(BookShot({}, error));
}

TEST_F(LevelsMatchTest, TheBulletLimitEndsTheMatchOnlyOnceTheRigIsBackInWait) {
  struct Case {
    int lastRing;
    Status expected;
  };
  // Four shots of 2 then the last: 8 + 1 misses the one-star 10, 8 + 2 reaches it.
  for (const Case k : {Case{1, Status::LevelLose}, Case{2, Status::LevelComplete}}) {
    newWorld();
    start(&level(0));
    // Leaves one of the five bullets, to be played by hand below.
    for (int i = 0; i < 4; ++i) book(2);
    FireData d;
    d.ring = k.lastRing;
    // The last shot is not booked but taken through its stages one at a time, so the status can be
    // checked between firing, flight, loading and Wait.
    rig().SetGamingStatus(RigStatus::Fire);
    rig().onFire.raise(&d);
    rig().SetGamingStatus(RigStatus::BulletFly);
    step(3);
    // onFire counts the bullet as soon as it leaves, before its ring is scored, so the limit is
    // reached while the result is still open.
    EXPECT_EQ(data().fireCount, 5);
    EXPECT_EQ(controller().gameStatus, Status::Gaming) << "the fifth bullet is still in the air";
    // The ring is scored on landing. The match still goes on afterwards, because the rig is
    // loading and not yet in Wait.
    controller().Fired(&d);
    rig().SetGamingStatus(RigStatus::LoadBullet);
    step();
    EXPECT_EQ(controller().gameStatus, Status::Gaming);
    rig().SetGamingStatus(RigStatus::Wait);
    // Closing the round does not end the match on the bullet limit; the next frame does, once it
    // finds the rig in Wait.
    controller().NextRound();
    EXPECT_EQ(controller().gameStatus, Status::Gaming);
    step();
    EXPECT_EQ(controller().gameStatus, k.expected);
    EXPECT_FALSE(rig().enabled());
    EXPECT_EQ(events_.statuses, (std::vector<Status>{Status::Gaming, k.expected}));
    EXPECT_EQ(data().starLevel, k.expected == Status::LevelComplete ? 1 : 0);
    // Only a completed level writes its star count and unlocks the next; a lost one leaves both
    // keys missing.
    EXPECT_EQ(store().hasKey(level(0).starCountKey()), k.expected == Status::LevelComplete);
    EXPECT_EQ(store().hasKey(level(1).unlockKey()), k.expected == Status::LevelComplete);
    EXPECT_EQ(data().gameTimeFloat, 0.0f) << "time counts only in time-limited levels";
  }
}

TEST_F(LevelsMatchTest, TheTimeLimitEndsTheMatchOnlyUnderPlayerControl) {
  level(0).m_limitType = ShootingGameLimitType::Time;
  level(0).m_timeLimit = 30;
  start(&level(0));
  stepFor(29.9);
  EXPECT_EQ(controller().gameStatus, Status::Gaming);
  // With 0.1 s left the display still shows 1, so the remaining time is rounded up to whole
  // seconds.
  EXPECT_EQ(data().gameTimeLeft(), 1);
  rig().SetGamingStatus(RigStatus::BulletFly);
  stepFor(1.0);
  EXPECT_EQ(controller().gameStatus, Status::Gaming) << "a bullet in flight is waited for";
  // The clock runs on during the flight to about 30.9 s, while the time left stops at 0 instead of
  // going negative.
  EXPECT_GE(data().gameTimeFloat, 30.0f);
  EXPECT_EQ(data().gameTimeLeft(), 0);
  // Aiming puts the player back in control, so the next frame may end the match. Nothing was
  // scored, hence the loss.
  rig().SetGamingStatus(RigStatus::Aim);
  step();
  EXPECT_EQ(controller().gameStatus, Status::LevelLose);
  const float frozen = data().gameTimeFloat;
  step(5);
  EXPECT_EQ(data().gameTimeFloat, frozen) << "the clock stops with the match";
}

TEST_F(LevelsMatchTest, ThreeStarsEndTheLevelAtOnceWithoutANewWind) {
  // Ten bullets keep the limit out of the way: the third shot brings 30 points, which is three
  // stars, with seven bullets unused.
  level(0).m_bulletLimit = 10;
  level(0).m_haveWind = true;
  start(&level(0));
  EXPECT_EQ(events_.winds, 1) << "the first wind comes with Gaming";
  book(10);
  book(10);
  // The first wind plus one after each of the two rounds. The third shot ends the match and so
  // adds none.
  EXPECT_EQ(events_.winds, 3);
  EXPECT_EQ(data().roundCount, 2);
  book(10);
  EXPECT_EQ(controller().gameStatus, Status::LevelComplete) << "no frame needed";
  EXPECT_EQ(events_.winds, 3);
  EXPECT_EQ(data().roundCount, 3);
  EXPECT_EQ(data().roundLeft(), 0);
  EXPECT_FALSE(rig().enabled());
  EXPECT_EQ(data().starLevel, 3);
  EXPECT_EQ(events_.fired, 3);
  EXPECT_TRUE(data().isNewBestScore);
  // The keys are spelled out instead of asked from the level, so a change in their format, which
  // would orphan stored progress, fails here.
  EXPECT_EQ(store().getInt("LevelsStarCount:GroupID0LevelID0"), 3);
  EXPECT_EQ(store().getString("LevelsLevelUnlock:GroupID0LevelID1"), "True");
  EXPECT_EQ(store().getInt("LevelsLevelBestScore:GroupID0LevelID0"), 30);
  // Three new stars at 100 each.
  EXPECT_EQ(store().getInt("PlayerGold"), 300);
  EXPECT_EQ(store().getInt("PlayerExp"), 300);

  // Nothing more is paid or played: a late bullet's round and a second completion.
  controller().NextRound();
  controller().SetStatus(Status::LevelComplete);
  step(3);
  EXPECT_EQ(events_.statuses, (std::vector<Status>{Status::Gaming, Status::LevelComplete}));
  EXPECT_EQ(store().getInt("PlayerGold"), 300);
  EXPECT_EQ(events_.winds, 3);
  std::string error;
  ShotBooking late;
  late.ring = 10;
  EXPECT_FALSE(BookShot(late, error));
  EXPECT_NE(error.find("not running"), std::string::npos) << error;
}

TEST_F(LevelsMatchTest, OnlyNewStarsArePaidAndStoredStarsNeverDrop) {
  struct Case {
    int held;
    int score;  // stars 10 / 20 / 30
    int earned;
    int reward;
    int storedAfter;
  };
  // Each star above the stored count pays 100. Holding 2 and earning 3 pays 100; holding 0 and
  // earning 2 pays 200. Holding 2 and earning 1 pays 0, not -100, and the stored 2 stays.
  for (const Case k : {Case{2, 30, 3, 100, 3}, Case{2, 20, 2, 0, 2}, Case{2, 10, 1, 0, 2},
                       Case{0, 20, 2, 200, 2}, Case{3, 30, 3, 0, 3}}) {
    newWorld();
    store().deleteAll();
    store().setInt(level(0).starCountKey(), k.held);
    // Starting amounts that are different and not zero show that the reward is added to each and
    // that the two are not mixed up.
    PlayerDataManager::inter().gold(50);
    PlayerDataManager::inter().exp(400);
    // With a single bullet one booked shot carries the whole score, and the frame after it ends
    // the match even below three stars.
    level(0).m_bulletLimit = 1;
    start(&level(0));
    book(k.score);
    step();
    ASSERT_EQ(controller().gameStatus, Status::LevelComplete) << k.held << "/" << k.score;
    EXPECT_EQ(data().starLevel, k.earned);
    EXPECT_EQ(data().rewardCoin(), k.reward);
    EXPECT_EQ(data().rewardExp(), k.reward);
    EXPECT_EQ(store().getInt(level(0).starCountKey()), k.storedAfter);
    EXPECT_EQ(store().getInt("PlayerGold"), 50 + k.reward);
    EXPECT_EQ(store().getInt("PlayerExp"), 400 + k.reward);
    EXPECT_EQ(store().getString(level(1).unlockKey()), "True") << "any completion unlocks the next level";
  }
}

TEST_F(LevelsMatchTest, RewardsNearTheIntegerLimitStopThereAndABadStoredStarCountPaysOnce) {
  // A gold of 2147483600 plus 300 must stop at 2147483647, and gold already at the limit must not
  // hold back the experience. A negative stored star count is read as 0, so three stars pay 300;
  // subtracting the int minimum from 3 would overflow.
  struct Case {
    int gold, exp;
    std::optional<int> storedStars;
    int goldAfter, expAfter, reward;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Three stars earned (score 30) pay 300 on top of what is held.
  for (const Case k : {Case{2147483600, 2147483600, {}, kMax, kMax, 300},
                       Case{kMax, 0, {}, kMax, 300, 300},
                       Case{10, 20, kMin, 310, 320, 300},
                       Case{10, 20, -1, 310, 320, 300}}) {
    newWorld();
    store().deleteAll();
    if (k.storedStars) store().setInt(level(0).starCountKey(), *k.storedStars);
    PlayerDataManager::inter().gold(k.gold);
    PlayerDataManager::inter().exp(k.exp);
    level(0).m_bulletLimit = 1;
    // The capture opens before the start so that it covers both the loading of the stored stars
    // and the payout.
    eng::LogCapture cap;
    start(&level(0));
    book(30);
    ASSERT_EQ(controller().gameStatus, Status::LevelComplete) << k.gold;
    EXPECT_EQ(data().rewardCoin(), k.reward) << k.gold;
    EXPECT_EQ(store().getInt("PlayerGold"), k.goldAfter) << k.gold;
    EXPECT_EQ(store().getInt("PlayerExp"), k.expAfter) << k.gold;
    EXPECT_EQ(store().getInt(level(0).starCountKey()), 3);
    // The message is expected in exactly the cases that stored a negative count.
    EXPECT_EQ(cap.containsError("reading it as 0"), k.storedStars.has_value()) << k.gold;
  }
}

TEST_F(LevelsMatchTest, BestScoreIsStoredOnlyWhenBeaten) {
  store().setInt(level(0).bestScoreKey(), 25);
  level(0).m_bulletLimit = 2;
  start(&level(0));
  book(10);
  // 10 + 14 = 24 completes the level with two stars but stays one point below the stored best of
  // 25.
  book(14);
  step();
  ASSERT_EQ(controller().gameStatus, Status::LevelComplete);
  EXPECT_FALSE(data().isNewBestScore);
  EXPECT_EQ(store().getInt(level(0).bestScoreKey()), 25);
}

TEST_F(LevelsMatchTest, WindFollowsTheLevelAndTheClearWindBooster) {
  level(0).m_bulletLimit = 10;
  level(0).m_haveWind = true;
  level(0).m_minWindIntensity = 0.25f;
  level(0).m_maxWindIntensity = 0.75f;
  GameController& c = start(&level(0));
  // The wind is random, so the limits are checked over many draws. The direction has length 1 and
  // no part along z; the strength is carried separately.
  for (int i = 0; i < 50; ++i) {
    c.UpdateWind();
    const ShootingWind* w = c.gameWind();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->direction.z, 0.0f);
    EXPECT_NEAR(glm::length(w->direction), 1.0f, 1e-5f);
    EXPECT_GE(w->intensity, 0.25f);
    EXPECT_LE(w->intensity, 0.75f);
  }
  EXPECT_TRUE(c.haveWind());
  // Taken as a base because the draws above have already raised events.
  const int raised = events_.winds;
  rig().useClearWind(true);
  // A shot would normally bring a new wind; with the booster on, the current one is removed
  // instead.
  book(1);
  EXPECT_EQ(c.gameWind(), nullptr);
  EXPECT_FALSE(c.haveWind());
  EXPECT_EQ(events_.winds, raised) << "a cleared wind raises nothing";
  rig().useClearWind(false);
  c.UpdateWind();
  // Clearing is silent, so the one added event comes from the UpdateWind call before it.
  c.ClearWind();
  EXPECT_EQ(c.gameWind(), nullptr);
  EXPECT_EQ(events_.winds, raised + 1);

  // The event counters start over with the new world, which the expected 0 below depends on.
  newWorld();
  GameController& calm = start(&level(0));
  // In a level without wind neither a finished shot nor a direct UpdateWind creates one.
  book(1);
  calm.UpdateWind();
  EXPECT_EQ(events_.winds, 0);
  EXPECT_EQ(calm.gameWind(), nullptr);
}

TEST_F(LevelsMatchTest, TheTargetGroupIsPlacedAtHalfTheTargetDistance) {
  eng::SceneObject& group = templates_->createChild("TargetGroup");
  ShootingTargetSetting& groupTemplate = group.addComponent<ShootingTargetSetting>();
  level(0).m_targetSetting = &groupTemplate;
  level(0).m_targetDistance = 30;
  GameController& c = start(&level(0));
  auto* placed = dynamic_cast<ShootingTargetSetting*>(c.targetSetting());
  ASSERT_NE(placed, nullptr);
  // The group in play is an active copy, so placing it does not move the template.
  EXPECT_NE(placed, &groupTemplate);
  EXPECT_TRUE(placed->sceneObject().activeInHierarchy());
  // The target distance of 30 puts the group at z 15.
  EXPECT_EQ(placed->transform().position(), glm::vec3(0, 0, 15));
}

TEST_F(LevelsMatchTest, AMatchWithoutARigStillCountsAndEnds) {
  level(0).m_bulletLimit = 2;
  // No rig is created here, so no Wait state can be waited for: two shots use up the limit, and
  // the next frame ends the match with 20 points and two stars.
  start(&level(0), false);
  book(10);
  book(10);
  EXPECT_EQ(data().fireCount, 2);
  step();
  EXPECT_EQ(controller().gameStatus, Status::LevelComplete);
  EXPECT_EQ(data().starLevel, 2);
}

}  // namespace
}  // namespace farshot
