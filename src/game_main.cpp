#include "game_main.h"

#include "engine/core/world.h"

namespace farshot {

eng::AppConfig gameConfig() {
  eng::AppConfig config;
  config.startScene = "Init";
  // Until the start-up scene is content, an empty built-in one keeps the loop running.
  if (!eng::SceneRegistry::has("Init"))
    eng::SceneRegistry::add("Init", [](eng::Scene&, std::string&) { return true; });
  return config;
}

}  // namespace farshot
