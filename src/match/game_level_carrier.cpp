/*
 * Finds a level's twin in a persistent copy of its catalogue, by group ID and level-in-group ID,
 * because a pointer into the source does not lead to the copy. Each path, fallbacks included,
 * writes GameController::gameLevelPrefab and returns that same level, so the result is never null.
 */
#include "match/game_level_carrier.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"
#include "match/game_controller.h"

namespace farshot {

GameLevel* GameLevelCarrier::Carry(GameLevel& level) {
  eng::World& world = eng::World::current();
  GameLevelManager* manager = level.m_levelManager.get();
  const GameLevelGroup* group = manager ? manager->GetGroup(level.myGroupID()) : nullptr;
  // The IDs must lead back to this very object, since the same IDs pick the level out of the copy
  // below.
  if (!group || group->GetLevel(level.levelInGroupID()) != &level) {
    eng::log::error("level '", level.sceneObject().path(),
                    "' is not listed at its place in its catalogue; it is handed over without a copy");
    GameController::gameLevelPrefab = &level;
    return &level;
  }
  // Carrying a level of the copy itself (a menu over the persistent set) needs no new copy.
  eng::SceneObject& catalogueRoot = manager->sceneObject();
  if (catalogueRoot.persistent()) {
    GameController::gameLevelPrefab = &level;
    return &level;
  }
  // The old holder goes before the new one is made, so this lookup by name never has two roots to
  // choose from.
  if (eng::SceneObject* old = world.persistentScene().find(std::string("/") + kHolderName))
    world.destroyNow(*old);
  eng::SceneObject& holder = world.createObject(kHolderName);
  holder.addComponent<GameLevelCarrier>();
  world.keepAcrossLoads(holder);
  eng::SceneObject* copy = world.instantiate(catalogueRoot, &holder.transform());
  GameLevel* carried = nullptr;
  if (auto* copiedManager = copy ? copy->getComponent<GameLevelManager>() : nullptr)
    if (const GameLevelGroup* g = copiedManager->GetGroup(level.myGroupID()))
      carried = g->GetLevel(level.levelInGroupID());
  // Getting the source level back means the copied group still refers to the original, which was
  // not in the copied tree.
  if (!carried || carried == &level) {
    eng::log::error("catalogue '", catalogueRoot.name(), "': level '", level.sceneObject().path(),
                    "' lies outside its manager's object and cannot be copied; it is handed over as it is");
    carried = &level;
  }
  GameController::gameLevelPrefab = carried;
  return carried;
}

FARSHOT_REGISTER(GameLevelCarrier) { eng::registerComponent<GameLevelCarrier>("GameLevelCarrier"); }

}  // namespace farshot
