/*
 * Checks the running record of a match and the record of one shot, using levels and animals built
 * in code. GamingData is made from a GameLevel and reads its time limit, goal type and star
 * values, so each test sets the level's fields before constructing it. The tests then write score,
 * time or kills and ask whether the goal is met, how much time or how many rounds are left, and
 * whether animals remain. FireData is tested last, for how it keeps hit points on a target that
 * later moves or is destroyed.
 */
#include "match/gaming_data.h"

#include <gtest/gtest.h>

#include "match/fire_data.h"
#include "match_fixture.h"
#include "targets/shooting_characters.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

using Animal = ShootingCharacters::CharactersStatus;

class GamingDataTest : public testing::MatchTest {
 protected:
  // Each call makes a new scene object, so two calls with the same name give two separate animals
  // that share only that name. The kill test relies on this.
  ShootingCharacters& animal(const char* name, ShootingCharacters::CharactersType type = {}) {
    ShootingCharacters& c = world().createObject(name).addComponent<ShootingCharacters>();
    c.charactersType = type;
    return c;
  }
};

// A negative write is dropped, not subtracted or clamped: after 300, writing -100 still reads 300.
TEST_F(GamingDataTest, RewardsIgnoreNegativeWrites) {
  GamingData d(&level(0));
  d.rewardCoin(300);
  d.rewardCoin(-100);
  d.rewardExp(-1);
  EXPECT_EQ(d.rewardCoin(), 300);
  EXPECT_EQ(d.rewardExp(), 0);
}

TEST_F(GamingDataTest, TimeLeftNeverGoesBelowZero) {
  level(0).m_timeLimit = 60;
  GamingData d(&level(0));
  struct Case {
    float time;
    int whole, left;
    float floatLeft;
  };
  // Whole seconds are cut off, not rounded, so at 59.9 the clock reads 59 and the whole time left
  // is 60 - 59 = 1, while the float version gives 0.1. Past the limit, at 75.5, both stop at 0.
  for (const Case k :
       {Case{0, 0, 60, 60}, Case{59.9f, 59, 1, 0.1f}, Case{60, 60, 0, 0}, Case{75.5f, 75, 0, 0}}) {
    d.gameTimeFloat = k.time;
    EXPECT_EQ(d.gameTime(), k.whole) << k.time;
    EXPECT_EQ(d.gameTimeLeft(), k.left) << k.time;
    EXPECT_NEAR(d.gameTimeFloatLeft(), k.floatLeft, 1e-4f) << k.time;
  }
}

TEST_F(GamingDataTest, GoalsReadScoreOrKillsAgainstTheStarValues) {
  // The first star value is the minimum goal and the third is full success, which maxKillCount
  // also returns. Reaching a value is enough: 10 meets the first.
  level(0).starScores = {10, 20, 30};
  GamingData score(&level(0));
  score.gameScore = 9;
  EXPECT_FALSE(score.meetMinGoal());
  score.gameScore = 10;
  EXPECT_TRUE(score.meetMinGoal());
  EXPECT_FALSE(score.goalSuccess());
  score.gameScore = 30;
  EXPECT_TRUE(score.goalSuccess());
  EXPECT_EQ(score.maxKillCount(), 30);

  level(1).m_goalType = ShootingGameGoalType::Kill;
  // Zero kills miss the first value of 1 even with a score of 100. The absent third value reads 0,
  // so the same zero kills count as full success.
  level(1).starScores = {1, 2};
  GamingData kill(&level(1));
  kill.gameScore = 100;
  EXPECT_FALSE(kill.meetMinGoal()) << "a kill goal ignores the score";
  EXPECT_EQ(kill.maxKillCount(), 0) << "fewer than three star values";
  EXPECT_TRUE(kill.goalSuccess()) << "a missing third value reads 0";

  // A null level is accepted: there is no goal to meet and the round limit is 3. Two rounds played
  // leave 1, and seven leave 0, not -4.
  GamingData none(nullptr);
  EXPECT_FALSE(none.meetMinGoal());
  EXPECT_EQ(none.roundLeft(), 3);
  none.roundCount = 2;
  EXPECT_EQ(none.roundLeft(), 1);
  none.roundCount = 7;
  EXPECT_EQ(none.roundLeft(), 0);
}

TEST_F(GamingDataTest, KillsCountTheGoalsAnimalByNameAndOrgan) {
  ShootingCharacters& deerTemplate = animal("Deer");
  level(0).m_goalType = ShootingGameGoalType::Kill;
  level(0).m_killGoalData = {&deerTemplate, true, ShootingOrganTargetType::Heart};
  GamingData d(&level(0));
  EXPECT_EQ(d.killGoalData.characters(), &deerTemplate) << "copied from the level";
  // A different object from the template, so the kill can only match by name. The head shot fails
  // on the organ, the wolf on the name, and a null animal is ignored.
  ShootingCharacters& deer = animal("Deer");
  ShootingCharacters& wolf = animal("Wolf");
  d.AddKillTarget(&deer, ShootingOrganTargetType::Head);
  d.AddKillTarget(&wolf, ShootingOrganTargetType::Heart);
  d.AddKillTarget(nullptr, ShootingOrganTargetType::Heart);
  EXPECT_EQ(d.curKillCout(), 0);
  d.AddKillTarget(&deer, ShootingOrganTargetType::Heart);
  EXPECT_EQ(d.curKillCout(), 1);

  // Without a template nothing counts, and a one-star value of 0 still meets the goal.
  level(1).m_goalType = ShootingGameGoalType::Kill;
  level(1).starScores = {0, 1, 2};
  GamingData noTemplate(&level(1));
  noTemplate.AddKillTarget(&deer, ShootingOrganTargetType::Heart);
  EXPECT_EQ(noTemplate.curKillCout(), 0);
  EXPECT_TRUE(noTemplate.meetMinGoal());

  // A score level does not take the level's kill goal.
  level(1).m_goalType = ShootingGameGoalType::Score;
  level(1).m_killGoalData.m_characters = &deerTemplate;
  GamingData scoreLevel(&level(1));
  EXPECT_EQ(scoreLevel.killGoalData.characters(), nullptr);
}

TEST_F(GamingDataTest, EnemyRunOutWhenEveryAnimalIsDeadOrGone) {
  GamingData d(&level(0));
  EXPECT_TRUE(d.enemyRunOut()) << "nothing spawned";
  ShootingCharacters& a = animal("A");
  ShootingCharacters& b = animal("B");
  ShootingCharacters& bird = animal("Bird", ShootingCharacters::CharactersType::Flying);
  for (ShootingCharacters* c : {&a, &b, &bird}) d.AddCharacterToGame(c);
  // The map is keyed by animal type, so this counts types: A and B share the default one and the
  // bird has its own.
  EXPECT_EQ(d.inGameCharacters.size(), 2u);
  a.status(Animal::Dead);
  b.status(Animal::Dead);
  EXPECT_FALSE(d.enemyRunOut()) << "the bird still roams";
  d.EnemyAlert();
  EXPECT_EQ(bird.status(), Animal::Alert);
  EXPECT_EQ(a.status(), Animal::Dead) << "the dead stay dead";
  d.EnemyRun();
  EXPECT_EQ(bird.status(), Animal::Run);
  EXPECT_FALSE(d.enemyRunOut());
  bird.status(Animal::RunOut);
  EXPECT_TRUE(d.enemyRunOut());
  // Back to Run first, so that the final true can only come from the bird's removal and not from
  // its status.
  bird.status(Animal::Run);
  world().destroyNow(bird.sceneObject());
  EXPECT_TRUE(d.enemyRunOut()) << "an animal removed from the scene is gone";
}

TEST_F(GamingDataTest, HitPositionsFollowTheTargetsCurrentPlacement) {
  ShootingTarget& target = world().createObject("Target").addComponent<ShootingTarget>();
  target.transform().position(glm::vec3(0, 1, 20));
  FireData f;
  EXPECT_TRUE(f.isMiss());
  f.AddTarget(target, glm::vec3(0.5f, 1.5f, 20));
  EXPECT_FALSE(f.isMiss());
  EXPECT_EQ(f.targetPositions[0], glm::vec3(0.5f, 0.5f, 0)) << "stored in the target's local coordinates";
  target.transform().position(glm::vec3(3, 1, 20));
  target.transform().eulerAngles(glm::vec3(0, 0, 90));
  // The stored local point (0.5, 0.5, 0) turned 90 degrees about z becomes (-0.5, 0.5, 0). Adding
  // the new position (3, 1, 20) gives (2.5, 1.5, 20).
  const glm::vec3 now = f.GetHitPosition(0);
  EXPECT_NEAR(now.x, 2.5f, 1e-5f);
  EXPECT_NEAR(now.y, 1.5f, 1e-5f);
  EXPECT_NEAR(now.z, 20.0f, 1e-5f);
  EXPECT_EQ(f.GetHitPosition(1), glm::vec3(0));
  EXPECT_EQ(f.GetHitPosition(-1), glm::vec3(0));
  world().destroyNow(target.sceneObject());
  // This is the world point from the moment of the hit, not the last placement of (2.5, 1.5, 20),
  // so it has to be kept apart from the local one.
  EXPECT_EQ(f.GetHitPosition(0), glm::vec3(0.5f, 1.5f, 20)) << "a destroyed target keeps where it was hit";

  FireData miss;
  // A position with no target beside it is still a miss, and it is returned unchanged as a world
  // point.
  miss.targetPositions.push_back(glm::vec3(0, 0, 50));
  EXPECT_TRUE(miss.isMiss());
  EXPECT_EQ(miss.GetHitPosition(0), glm::vec3(0, 0, 50));
}

}  // namespace
}  // namespace farshot
