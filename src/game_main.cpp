#include "game_main.h"

#include "engine/core/world.h"
#include "profile/profile_commands.h"
#include "profile/profile_state.h"
#include "ui/scene_flow_commands.h"
#include "ui/startup_scenes.h"

namespace farshot {

eng::AppConfig gameConfig() {
  eng::AppConfig config;
  config.startScene = "Init";
  registerStartupScenes();
  config.onStart = [](eng::World&) {
    registerProfileState();
    registerProfileCommands();
    registerSceneFlowCommands();
  };
  return config;
}

}  // namespace farshot
