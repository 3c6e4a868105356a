/*
 * Checks the progress a level keeps in a key-value store and the lookups that depend on its place
 * in a catalogue. makeCatalogue builds a manager with one group for each number, holding that many
 * levels, and a level forms its keys from the manager's name and its position. Setters write to
 * the store, while the getters and LoadData bring stored values back into the fields, so a test
 * that writes the store directly calls one of them before it looks at a field.
 */
#include "levels/game_level.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "levels/game_level_manager.h"
#include "levels_fixture.h"

namespace farshot {
namespace {

using testing::StoreWorldTest;

class GameLevelTest : public StoreWorldTest {};

// The keys are where a player's progress lives. Renaming the manager or moving a level to another
// position makes it read other keys, so the exact strings are fixed here.
TEST_F(GameLevelTest, ProgressKeysAreTheManagerNameFollowedByThePosition) {
  GameLevelManager& m = makeCatalogue("Levels", {1, 5});
  GameLevel& first = *m.GetGroup(0)->GetLevel(0);
  GameLevel& g1l4 = *m.GetGroup(1)->GetLevel(4);
  EXPECT_EQ(first.starCountKey(), "LevelsStarCount:GroupID0LevelID0");
  EXPECT_EQ(g1l4.starCountKey(), "LevelsStarCount:GroupID1LevelID4");
  EXPECT_EQ(g1l4.unlockKey(), "LevelsLevelUnlock:GroupID1LevelID4");
  EXPECT_EQ(g1l4.bestScoreKey(), "LevelsLevelBestScore:GroupID1LevelID4");

  g1l4.SetStar(2);
  g1l4.Unlock();
  EXPECT_TRUE(g1l4.SetBestScore(77));
  EXPECT_EQ(store().getInt("LevelsStarCount:GroupID1LevelID4"), 2);
  EXPECT_EQ(store().getString("LevelsLevelUnlock:GroupID1LevelID4"), "True");
  EXPECT_EQ(store().getInt("LevelsLevelBestScore:GroupID1LevelID4"), 77);
}

TEST_F(GameLevelTest, StarsAndBestScoreOnlyEverImprove) {
  GameLevel& level = *makeCatalogue("Levels", {1}).GetGroup(0)->GetLevel(0);
  const std::string stars = level.starCountKey();
  const std::string best = level.bestScoreKey();
  struct Case {
    int stored, set, expected;
  };
  for (const Case c : {Case{3, 2, 3}, Case{2, 3, 3}, Case{0, 0, 0}, Case{1, 1, 1}}) {
    store().setInt(stars, c.stored);
    // Loads the value just planted, so the level and the store agree before the set; otherwise the
    // level would still hold the count from the case before.
    level.GetStar();
    level.SetStar(c.set);
    EXPECT_EQ(store().getInt(stars), c.expected) << c.stored << " -> " << c.set;
    EXPECT_EQ(level.starCount(), c.expected);
  }
  store().setInt(best, 90);
  level.GetBestScore();
  // An equal score is not a new best: only a higher one is stored and answered with true.
  EXPECT_FALSE(level.SetBestScore(90));
  EXPECT_FALSE(level.SetBestScore(12));
  EXPECT_EQ(store().getInt(best), 90);
  EXPECT_TRUE(level.SetBestScore(91));
  EXPECT_EQ(store().getInt(best), 91);
  EXPECT_EQ(level.bestScore(), 91);
}

TEST_F(GameLevelTest, UnlockIsStoredAndReadBackAsText) {
  GameLevel& level = *makeCatalogue("Levels", {1}).GetGroup(0)->GetLevel(0);
  level.Unlock();
  EXPECT_FALSE(level.m_isPlayerUnlock) << "the flag follows only at the next GetUnlock";
  level.LoadData();
  EXPECT_TRUE(level.m_isPlayerUnlock);
  // Any text but exactly "True" (and another kind) reads as locked.
  for (const char* text : {"true", "TRUE", "1", ""}) {
    store().setString(level.unlockKey(), text);
    level.GetUnlock();
    EXPECT_FALSE(level.m_isPlayerUnlock) << text;
  }
  // The same key now holds a number instead of text, and that too reads as locked.
  store().setInt(level.unlockKey(), 1);
  level.GetUnlock();
  EXPECT_FALSE(level.m_isPlayerUnlock);
}

TEST_F(GameLevelTest, UnlockFollowsThePremiseChain) {
  GameLevelManager& m = makeCatalogue("Levels", {3});
  GameLevel& a = *m.GetGroup(0)->GetLevel(0);
  GameLevel& b = *m.GetGroup(0)->GetLevel(1);
  GameLevel& c = *m.GetGroup(0)->GetLevel(2);
  b.m_unlockPremise = &a;
  c.m_unlockPremise = &b;
  // Both b and c are unlocked in the store, so the only thing still holding the chain shut is a,
  // the root.
  c.Unlock();
  b.Unlock();
  // Only c is loaded here. The flag of b is left for isUnlock to fetch while it walks the
  // premises, which the check on b below confirms.
  c.LoadData();
  EXPECT_FALSE(c.isUnlock()) << "a locked premise at the root keeps the whole chain locked";
  a.m_isUnlock = true;
  EXPECT_TRUE(c.isUnlock()) << "the premises' unlock strings are loaded on the way";
  EXPECT_TRUE(b.m_isPlayerUnlock);
  // With its key gone b is locked again, and c with it, so the premises are read from the store
  // anew on each question, not remembered.
  store().deleteKey(b.unlockKey());
  EXPECT_FALSE(c.isUnlock());

  // Without a premise and with nothing stored, the level's own m_isUnlock decides.
  GameLevel& lone = *makeCatalogue("Other", {1}).GetGroup(0)->GetLevel(0);
  EXPECT_FALSE(lone.isUnlock());
  lone.m_isUnlock = true;
  EXPECT_TRUE(lone.isUnlock());
}

TEST_F(GameLevelTest, APremiseLoopReadsLockedInsteadOfRecursingForever) {
  GameLevelManager& m = makeCatalogue("Levels", {2});
  GameLevel& a = *m.GetGroup(0)->GetLevel(0);
  GameLevel& b = *m.GetGroup(0)->GetLevel(1);
  // Both levels are open by their own flags, so only the loop can make the answer locked.
  a.m_isUnlock = b.m_isUnlock = true;
  a.m_unlockPremise = &b;
  b.m_unlockPremise = &a;
  eng::LogCapture cap;
  EXPECT_FALSE(a.isUnlock());
  EXPECT_TRUE(cap.containsError("loop"));
}

TEST_F(GameLevelTest, NextLevelCrossesGroupsAndEndsAfterTheLastGroup) {
  // The third group is empty, so the level before it has no next level: the search looks at the
  // start of the following group only.
  GameLevelManager& m = makeCatalogue("Levels", {2, 1, 0});
  GameLevel& g0l0 = *m.GetGroup(0)->GetLevel(0);
  GameLevel& g0l1 = *m.GetGroup(0)->GetLevel(1);
  GameLevel& g1l0 = *m.GetGroup(1)->GetLevel(0);
  EXPECT_EQ(g0l0.GetNextLevel(), &g0l1);
  EXPECT_EQ(g0l1.GetNextLevel(), &g1l0);
  EXPECT_EQ(g1l0.GetNextLevel(), nullptr) << "the next group is empty";

  GameLevelManager& two = makeCatalogue("Two", {1, 1});
  GameLevel& last = *two.GetGroup(1)->GetLevel(0);
  EXPECT_EQ(last.GetNextLevel(), nullptr);
  last.UnlockNextLevel();  // nothing to unlock, nothing written
  // These are the two keys a wrong step could write: the next position in the same group, and the
  // first in a group that does not exist.
  EXPECT_FALSE(store().hasKey("TwoLevelUnlock:GroupID1LevelID1"));
  EXPECT_FALSE(store().hasKey("TwoLevelUnlock:GroupID2LevelID0"));

  g0l1.UnlockNextLevel();
  EXPECT_EQ(store().getString("LevelsLevelUnlock:GroupID1LevelID0"), "True");

  GameLevel& orphan = world().createObject("Orphan").addComponent<GameLevel>();
  EXPECT_EQ(orphan.GetNextLevel(), nullptr);
  g0l0.m_myGroupID = 7;  // a stale position must not read past the groups
  EXPECT_EQ(g0l0.GetNextLevel(), nullptr);
}

TEST_F(GameLevelTest, ALevelWithoutManagerNeitherReadsNorStoresAndSaysSoOnce) {
  GameLevel& orphan = world().createObject("Orphan").addComponent<GameLevel>();
  // Four calls follow that would each need the manager, yet one error is expected in total, and it
  // names the object.
  eng::LogCapture cap;
  orphan.SetStar(3);
  orphan.Unlock();
  // A score of 10 beats 0, so the call reports a new best although nothing is stored, and after
  // LoadData the best score reads 0.
  EXPECT_TRUE(orphan.SetBestScore(10));
  orphan.LoadData();
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("Orphan"));
  EXPECT_EQ(orphan.starCount(), 0);
  EXPECT_EQ(orphan.bestScore(), 0);
}

// A star count of n reads entry n - 1, so 2 stars give 20. No stars, a negative count and a count
// past the table give 0.
TEST_F(GameLevelTest, StarScoreAndSpawnLookupsOutsideTheirTablesAreZeroOrNone) {
  GameLevel& level = world().createObject("L").addComponent<GameLevel>();
  level.starScores = {10, 20, 30};
  struct Case {
    int star, value;
  };
  for (const Case c : {Case{0, 0}, Case{1, 10}, Case{2, 20}, Case{3, 30}, Case{4, 0}, Case{-1, 0}})
    EXPECT_EQ(level.GetStarScore(c.star), c.value) << c.star;
  // Two stars are a normal result, but this table has one entry, so the limit has to come from the
  // table's length.
  level.starScores = {5};
  EXPECT_EQ(level.GetStarScore(2), 0);
  level.m_spawnDatas.resize(2);
  EXPECT_NE(level.GetSpawnData(1), nullptr);
  EXPECT_EQ(level.GetSpawnData(2), nullptr);
  EXPECT_EQ(level.GetSpawnData(-1), nullptr);
}

// Each step sets a source that outranks the last: the default by goal, then the group's scene,
// then the level's own.
TEST_F(GameLevelTest, LoadSceneNamePrefersOwnThenGroupThenTheDefaultByGoal) {
  GameLevelManager& m = makeCatalogue("Levels", {1});
  GameLevel& level = *m.GetGroup(0)->GetLevel(0);
  EXPECT_EQ(level.loadSceneName(), "Scene01");
  level.m_goalType = ShootingGameGoalType::Kill;
  EXPECT_EQ(level.loadSceneName(), "Scene02");
  m.GetGroup(0)->m_sceneName = "Forest";
  EXPECT_EQ(level.groupSceneName(), "Forest");
  EXPECT_EQ(level.loadSceneName(), "Forest");
  level.m_sceneName = "Lake";
  EXPECT_EQ(level.loadSceneName(), "Lake");
  // The position now points past the only group, so the group's name is empty instead of being
  // read out of range.
  level.m_myGroupID = 3;
  EXPECT_EQ(level.groupSceneName(), "");
}

TEST_F(GameLevelTest, GroupsNameThemselvesAndKnowTheirLevels) {
  GameLevelManager& m = makeCatalogue("Levels", {2, 0});
  m.GetGroup(0)->name = "Meadow";
  EXPECT_EQ(m.groupNames(), (std::vector<std::string>{"Meadow", "Unnamed"}));
  EXPECT_EQ(m.GetGroup(2), nullptr);
  EXPECT_EQ(m.GetGroup(-1), nullptr);

  GameLevelGroup& g = *m.GetGroup(0);
  GameLevel* first = g.GetLevel(0);
  g.AddLevel(first);
  EXPECT_EQ(g.levelCount(), 2) << "a level already listed is not added again";
  EXPECT_EQ(g.GetLevel(2), nullptr);
  // A position past the end is ignored, so the count stays at 2.
  g.RemoveLevelAt(5);
  EXPECT_EQ(g.levelCount(), 2);
  EXPECT_TRUE(m.ContainsLevel(first));
  g.RemoveLevel(first);
  EXPECT_FALSE(m.ContainsLevel(first));
  EXPECT_FALSE(m.GetGroup(1)->isUnlock()) << "an empty group is locked";

  // One level is left after the removal above. Taking it out and adding the first back makes that
  // the group's only level, the one its unlock state follows.
  g.RemoveLevelAt(0);
  g.AddLevel(first);
  EXPECT_FALSE(g.isUnlock());
  first->Unlock();
  EXPECT_TRUE(g.isUnlock()) << "the first level's progress is loaded by the group";

  GameLevelGroup& added = m.AddGroup();
  EXPECT_EQ(added.m_levelManager.get(), &m);
  EXPECT_EQ(m.groupCount(), 3);
  m.RemoveGroup(m.GetGroup(1));
  EXPECT_EQ(m.groupCount(), 2);
}

TEST_F(GameLevelTest, ACopiedCatalogueKeepsItsLevelsPointingIntoTheCopy) {
  GameLevelManager& m = makeCatalogue("Levels", {2});
  // A link between two levels of the same catalogue. The copy has to point to its own level 0; a
  // link still aimed at the original would tie the copy's unlocking to the other catalogue.
  m.GetGroup(0)->GetLevel(1)->m_unlockPremise = m.GetGroup(0)->GetLevel(0);
  eng::SceneObject* copy = world().instantiate(m.sceneObject());
  ASSERT_NE(copy, nullptr);
  GameLevelManager& c = *copy->getComponent<GameLevelManager>();
  GameLevel* level1 = c.GetGroup(0)->GetLevel(1);
  ASSERT_NE(level1, nullptr);
  EXPECT_EQ(level1->sceneObject().parent(), copy);
  EXPECT_EQ(level1->m_levelManager.get(), &c);
  EXPECT_EQ(level1->unlockPremise(), c.GetGroup(0)->GetLevel(0));
}

}  // namespace
}  // namespace farshot
