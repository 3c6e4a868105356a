// The level scenes in content/: they load, their catalogues keep every level at its true
// position (the position is the level's progress key), and a match starts in each.
#include <gtest/gtest.h>

#include "levels/game_level.h"
#include "levels/game_level_manager.h"
#include "match/game_controller.h"
#include "match/match_test_scenes.h"
#include "match_fixture.h"
#include "levels/level_navigation.h"
#include "shooter/shooting_player_controller.h"
#include "targets/shooting_characters.h"

namespace farshot {
namespace {

// Builds on StoreWorldTest and not MatchTest, because the scenes here are loaded by name and need
// no catalogue or rig made in code.
class MatchScenesTest : public testing::StoreWorldTest {
 protected:
  // Both player slots and the area list belong to their classes, not to the scene, so they would
  // carry over into the next test unless emptied here.
  void TearDown() override {
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
    ShootingCharactersArea::m_shootingAreas.clear();
    StoreWorldTest::TearDown();
  }
};

TEST_F(MatchScenesTest, EveryCatalogueLevelSitsWhereItsKeysSayAndAMatchStarts) {
  using namespace match_test_scenes;
  struct Case {
    const char* scene;
    const char* catalogue;
    int levels;
    ShootingGameMode mode;
    ShootingGameGoalType goal;
  };
  // The scenes are loaded one after another into the same world, so each row also starts its match
  // after the previous scene has been in use.
  for (const Case k :
       {Case{kLevelsScene, "TestLevels", 3, ShootingGameMode::Levels, ShootingGameGoalType::Score},
        Case{kBattleScene, "TestBattle", 1, ShootingGameMode::Battle, ShootingGameGoalType::Score},
        Case{kHuntScene, "TestHunt", 1, ShootingGameMode::Levels, ShootingGameGoalType::Kill}}) {
    ASSERT_TRUE(world().loadSceneNow(k.scene)) << k.scene;
    const auto managers = world().activeScene().findComponents<GameLevelManager>();
    // Must stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(managers.size(), 1u) << k.scene;
    const GameLevelManager& m = *managers[0];
    EXPECT_EQ(m.sceneObject().name(), k.catalogue);
    int levels = 0;
    for (int g = 0; g < m.groupCount(); ++g) {
      const GameLevelGroup& group = *m.GetGroup(g);
      // The links back to the manager are checked as well as the numbers, for groups here and for
      // levels below.
      EXPECT_EQ(group.m_levelManager.get(), &m) << k.scene << " group " << g;
      for (int l = 0; l < group.levelCount(); ++l, ++levels) {
        const GameLevel* level = group.GetLevel(l);
        ASSERT_NE(level, nullptr) << k.scene << " " << g << "/" << l;
        EXPECT_EQ(level->m_levelManager.get(), &m) << level->sceneObject().name();
        // A level's own ids must equal its place in the walk. Reordering levels in a scene would
        // otherwise attach stored progress to the wrong level.
        EXPECT_EQ(level->myGroupID(), g) << level->sceneObject().name();
        EXPECT_EQ(level->levelInGroupID(), l) << level->sceneObject().name();
      }
    }
    EXPECT_EQ(levels, k.levels) << k.scene;

    // One frame is enough to bring the controller from its start to Gaming.
    world().step(testing::kDt);
    const GameController* c = GameController::instance();
    ASSERT_NE(c, nullptr) << k.scene;
    ASSERT_NE(c->gameLevel.get(), nullptr);
    EXPECT_EQ(c->gameLevel->gameMode(), k.mode);
    EXPECT_EQ(c->gameLevel->goalType(), k.goal);
    EXPECT_EQ(c->gameStatus, GameController::GameStatus::Gaming) << k.scene;
    ASSERT_NE(c->playerController.get(), nullptr);
    // The rig in use has to hang under the player root once the match runs.
    EXPECT_EQ(c->playerController->sceneObject().parent(), c->playerRoot.get());
    // Only the hunt scene has a kill goal. It needs a navigation mesh and must have exactly one
    // ground animal registered; at() throws if that type has no entry.
    if (k.goal == ShootingGameGoalType::Kill) {
      EXPECT_TRUE(LevelNavigation::hasNavMesh());
      EXPECT_EQ(c->gamingData()->inGameCharacters.at(ShootingCharacters::CharactersType::Terrestrial).size(),
                1u);
    }
  }
}

}  // namespace
}  // namespace farshot
