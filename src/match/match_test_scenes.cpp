#include "match/match_test_scenes.h"

#include <array>
#include <string>

#include "engine/core/world.h"
#include "engine/nav/nav_geometry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/type_registry.h"
#include "targets/level_navigation.h"

namespace farshot::match_test_scenes {
namespace {

bool fromFile(const std::string& name, eng::Scene& scene, std::string& error) {
  return eng::loadSceneFile(name, scene, error);
}

bool buildHunt(eng::Scene& scene, std::string& error) {
  if (!fromFile(kHuntScene, scene, error)) return false;
  // The meadow the areas stand on, 80 x 80, as the navigation mesh.
  eng::NavGeometry ground;
  const std::array<glm::vec3, 4> corners = {glm::vec3(-40, 0, -10), glm::vec3(40, 0, -10),
                                            glm::vec3(40, 0, 70), glm::vec3(-40, 0, 70)};
  const std::array<std::uint32_t, 6> indices = {0, 2, 1, 0, 3, 2};
  ground.addTriangles(corners, indices);
  scene.createObject("Navigation").addComponent<LevelNavigation>().mesh =
      eng::NavMesh::build(ground, eng::NavMeshBuildSettings{});
  return true;
}

}  // namespace

// FIXME(scenes): the levels and battle builders go once the app installs the scene-file
// loader for every name (eng::installSceneFileLoader); the hunt's stays until a scene file
// can carry its navigation mesh.
FARSHOT_REGISTER(MatchTestScenes) {
  for (const char* file : {kLevelsScene, kBattleScene})
    eng::SceneRegistry::add(file, [name = std::string(file)](eng::Scene& scene, std::string& error) {
      return fromFile(name, scene, error);
    });
  eng::SceneRegistry::add(kHuntScene, buildHunt);
}

}  // namespace farshot::match_test_scenes
