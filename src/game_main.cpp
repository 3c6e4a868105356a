#include "game_main.h"

#include <iostream>

#include "engine/app/window_platform.h"
#include "engine/core/world.h"
#include "engine/nav/navigation.h"
#include "engine/scene/content_check.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/type_registry.h"
#include "kit/languages/olo_text_catalogue.h"
#include "profile/profile_commands.h"
#include "profile/profile_state.h"
#include "ui/hud/desktop_controls.h"
#include "ui/menus/ui_settings_rows.h"
#include "ui/flow/load_scene_controller.h"
#include "ui/flow/scene_flow_commands.h"

namespace farshot {

namespace {

eng::AppIdentity gameIdentity() {
  return {.name = "farshot",
          .title = "Farshot",
          .summary = "Farshot: take aim, read the wind and fire one bullet at a time."};
}

// Programs built on the game that never call runApp (the game's test binaries) still find
// the content folder and the store under the game's name.
FARSHOT_REGISTER(GameIdentity) { eng::setAppIdentity(gameIdentity()); }

}  // namespace

eng::AppConfig gameConfig() {
  eng::AppConfig config;
  config.identity = gameIdentity();
  config.startScene = farshot::LoadSceneController::kStartSceneName;
  config.version = FARSHOT_VERSION;
  // "Init", "Load", "Level" and the level scenes are files under content/scenes.
  eng::installSceneFileLoader();
  config.checkContent = [](const std::string& dir) { return eng::checkContent(dir, std::cout); };
  config.createPlatform = eng::createWindowPlatform;
  config.createHeadlessPlatform = eng::createHeadlessPlatform;
  config.showError = eng::showErrorBox;
  config.onStart = [](eng::World& world) {
    // Hunt levels get their navigation mesh at scene load, before the animals' first frame.
    eng::installNavigation();
    // Every label shows in the player's language; the choice itself is read at start-up.
    Olo_TextCatalogue::load();
    Olo_TextCatalogue::install();
    registerProfileState();
    registerProfileCommands();
    registerSceneFlowCommands();
    DesktopControls::install(world);
    UI_SettingsRows::ApplyStoredDisplay();
  };
  return config;
}

}  // namespace farshot
