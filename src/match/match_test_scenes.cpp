#include "match/match_test_scenes.h"

#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/type_registry.h"

namespace farshot::match_test_scenes {

// FIXME(scenes): these builders go once the app installs the scene-file loader for every
// name (eng::installSceneFileLoader).
FARSHOT_REGISTER(MatchTestScenes) {
  for (const char* file : {kLevelsScene, kBattleScene, kHuntScene})
    eng::SceneRegistry::add(file, [name = std::string(file)](eng::Scene& scene, std::string& error) {
      return eng::loadSceneFile(name, scene, error);
    });
}

}  // namespace farshot::match_test_scenes
