#include "match/match_test_scenes.h"

#include <array>
#include <string>

#include "engine/core/world.h"
#include "engine/nav/nav_geometry.h"
#include "engine/scene/type_registry.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"
#include "match/game_controller.h"
#include "shooter/shooting_player_controller.h"
#include "targets/level_navigation.h"
#include "targets/shooting_characters.h"
#include "targets/shooting_characters_area.h"
#include "targets/shooting_target.h"

namespace farshot::match_test_scenes {
namespace {

struct LevelSpec {
  const char* object;
  const char* levelName;
  ShootingGameMode mode = ShootingGameMode::Levels;
  ShootingGameLimitType limit = ShootingGameLimitType::Bullet;
  ShootingGameGoalType goal = ShootingGameGoalType::Score;
  int bulletLimit = 0;
  int timeLimit = 60;
  std::array<int, 3> stars{};
  bool wind = false;
  bool unlocked = false;
};

// Templates live under an inactive root: they are copied, never run.
eng::SceneObject& templatesRoot(eng::Scene& scene) {
  eng::SceneObject& root = scene.createObject("Templates");
  root.setActive(false);
  return root;
}

GameLevel& addLevel(GameLevelManager& manager, int group, const LevelSpec& spec) {
  GameLevelGroup& g = *manager.GetGroup(group);
  GameLevel& level = manager.sceneObject().createChild(spec.object).addComponent<GameLevel>();
  level.m_levelManager = &manager;
  level.m_myGroupID = group;
  level.m_levelInGroupID = g.levelCount();
  level.m_levelID = group * 100 + g.levelCount();
  level.m_levelName = spec.levelName;
  level.m_gameMode = spec.mode;
  level.m_limitType = spec.limit;
  level.m_goalType = spec.goal;
  level.m_bulletLimit = spec.bulletLimit;
  level.m_timeLimit = spec.timeLimit;
  level.starScores.assign(spec.stars.begin(), spec.stars.end());
  level.m_haveWind = spec.wind;
  level.m_isUnlock = spec.unlocked;
  g.AddLevel(&level);
  return level;
}

GameController& addController(eng::Scene& scene, eng::SceneObject& templates, GameLevel& level) {
  eng::SceneObject& rig = templates.createChild("PlayerRig");
  ShootingPlayerController& rigTemplate = rig.addComponent<ShootingPlayerController>();
  eng::SceneObject& playerRoot = scene.createObject("PlayerRoot");
  GameController& controller = scene.createObject("GameController").addComponent<GameController>();
  controller.gameLevel = &level;
  controller.playerController = &rigTemplate;
  controller.playerRoot = &playerRoot;
  return controller;
}

bool buildLevels(eng::Scene& scene, std::string&) {
  eng::SceneObject& templates = templatesRoot(scene);
  GameLevelManager& manager = scene.createObject("TestLevels").addComponent<GameLevelManager>();
  manager.AddGroup().name = "Meadow";
  manager.AddGroup().name = "Ridge";
  manager.m_groups[1].m_ID = 1;
  LevelSpec one{"Level1", "Meadow 1"};
  one.bulletLimit = 5;
  one.stars = {10, 20, 30};
  one.wind = true;
  one.unlocked = true;
  GameLevel& level1 = addLevel(manager, 0, one);
  LevelSpec two{"Level2", "Meadow 2"};
  two.limit = ShootingGameLimitType::Time;
  two.timeLimit = 30;
  two.stars = {20, 40, 60};
  addLevel(manager, 0, two).m_unlockPremise = &level1;
  LevelSpec three{"Level3", "Ridge 1"};
  three.bulletLimit = 10;
  three.stars = {30, 60, 90};
  addLevel(manager, 1, three);
  addController(scene, templates, level1);
  return true;
}

bool buildBattle(eng::Scene& scene, std::string&) {
  eng::SceneObject& templates = templatesRoot(scene);
  GameLevelManager& manager = scene.createObject("TestBattle").addComponent<GameLevelManager>();
  manager.AddGroup().name = "Battle";
  LevelSpec battle{"BattleLevel", "Battle"};
  battle.mode = ShootingGameMode::Battle;
  battle.wind = true;
  battle.unlocked = true;
  addController(scene, templates, addLevel(manager, 0, battle));
  return true;
}

bool buildHunt(eng::Scene& scene, std::string&) {
  eng::SceneObject& templates = templatesRoot(scene);
  // A flat 80 x 80 meadow to walk on.
  eng::NavGeometry ground;
  const std::array<glm::vec3, 4> corners = {glm::vec3(-40, 0, -10), glm::vec3(40, 0, -10),
                                            glm::vec3(40, 0, 70), glm::vec3(-40, 0, 70)};
  const std::array<std::uint32_t, 6> indices = {0, 2, 1, 0, 3, 2};
  ground.addTriangles(corners, indices);
  scene.createObject("Navigation").addComponent<LevelNavigation>().mesh =
      eng::NavMesh::build(ground, eng::NavMeshBuildSettings{});

  auto area = [&](const char* name, ShootingCharactersArea::AreaType type, glm::vec3 at) {
    eng::SceneObject& o = scene.createObject(name);
    o.transform().position(at);
    ShootingCharactersArea& a = o.addComponent<ShootingCharactersArea>();
    a.areaType = type;
    a.size = glm::vec3(10, 0, 10);
  };
  area("LiveArea", ShootingCharactersArea::AreaType::Live, glm::vec3(0, 0, 25));
  area("HideArea", ShootingCharactersArea::AreaType::Hide, glm::vec3(30, 0, 60));

  eng::SceneObject& deer = templates.createChild("Deer");
  ShootingCharacters& deerTemplate = deer.addComponent<ShootingCharacters>();
  eng::SceneObject& heart = deer.createChild("Heart");
  ShootingTarget& heartZone = heart.addComponent<ShootingTarget>();
  heartZone.targetType = ShootingTarget::ShootingTargetType::Organs;
  heartZone.m_organTargetType = ShootingOrganTargetType::Heart;

  GameLevelManager& manager = scene.createObject("TestHunt").addComponent<GameLevelManager>();
  manager.AddGroup().name = "Forest";
  LevelSpec hunt{"HuntLevel", "Forest 1"};
  hunt.goal = ShootingGameGoalType::Kill;
  hunt.limit = ShootingGameLimitType::Time;
  hunt.timeLimit = 120;
  hunt.stars = {1, 2, 3};
  hunt.unlocked = true;
  GameLevel& level = addLevel(manager, 0, hunt);
  level.m_spawnDatas.push_back({&deerTemplate, 1});
  level.m_killGoalData.m_characters = &deerTemplate;
  level.m_killGoalData.m_isFixedOrgan = true;
  level.m_killGoalData.m_fixedOrgan = ShootingOrganTargetType::Heart;
  addController(scene, templates, level);
  return true;
}

}  // namespace

FARSHOT_REGISTER(MatchTestScenes) {
  eng::SceneRegistry::add(kLevelsScene, buildLevels);
  eng::SceneRegistry::add(kBattleScene, buildBattle);
  eng::SceneRegistry::add(kHuntScene, buildHunt);
}

}  // namespace farshot::match_test_scenes
