// The "world" section of --state-out: every model the scene shows (the object, the model's
// name, and whether the magenta stand-in took its place because the file was missing or
// broken), so a test can tell the range, its growth and the rifle are really there.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/model_component.h"
#include "engine/scene/type_registry.h"

namespace farshot {
namespace {

void writeWorld(nlohmann::json& out) {
  nlohmann::json models = nlohmann::json::array();
  if (eng::World* world = eng::World::currentOrNull())
    for (eng::Scene* scene : {&world->activeScene(), &world->persistentScene()})
      for (const eng::Model* m : scene->findComponents<eng::Model>())
        models.push_back({{"path", m->sceneObject().path()},
                          {"model", m->model().name()},
                          {"standIn", m->model().isStandIn()}});
  out["models"] = models;
}

}  // namespace

FARSHOT_REGISTER(WorldState) { eng::StateOut::add("world", writeWorld); }

}  // namespace farshot
