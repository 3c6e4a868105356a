/*
 * Pairs each scene name with a builder that creates the scene's objects and wires the references
 * between them. A builder reports success by returning true; none of the three has a failing path,
 * so the string argument stays untouched.
 */
#include "ui/startup_scenes.h"

#include "ads/advertising_script.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "ui/game_scene_manager.h"
#include "ui/game_start_manager.h"
#include "ui/init_controller.h"
#include "ui/load_scene_controller.h"

namespace farshot {
namespace {

bool buildInit(eng::Scene& scene, std::string&) {
  scene.createObject("InitController").addComponent<InitController>();
  // Last root: it moves itself to the persistent set while the scene starts.
  scene.createObject("AdvertisingScript").addComponent<AdvertisingScript>();
  return true;
}

bool buildLoad(eng::Scene& scene, std::string&) {
  eng::SceneObject& canvas = scene.createObject("Canvas");
  // Made before the controller, which is handed its address.
  eng::Slider& slider = canvas.createChild("LoadingSlider").addComponent<eng::Slider>();
  scene.createObject("LoadSceneController").addComponent<LoadSceneController>().slider = &slider;
  return true;
}

bool buildLevel(eng::Scene& scene, std::string&) {
  eng::SceneObject& canvas = scene.createObject("Canvas");
  GameSceneManager& manager = scene.createObject("GameSceneManager").addComponent<GameSceneManager>();
  // Creates an empty panel under the canvas in its starting state and returns the reference the
  // manager keeps.
  const auto panel = [&](const char* name, bool active) {
    eng::SceneObject& o = canvas.createChild(name);
    o.setActive(active);
    return eng::Ref<eng::SceneObject>(o);
  };
  // MenuPanel and menuPopup start active and the other five inactive, so the scene opens on the
  // menu.
  manager.MenuPanel = panel("MenuPanel", true);
  manager.menuPopup = panel("menuPopup", true);
  manager.LvlSlctnPopup = panel("LvlSlctnPopup", false);
  manager.shopPopup = panel("shopPopup", false);
  manager.LevelSelection = panel("LevelSelection", false);
  manager.weaponSelection = panel("weaponSelection", false);
  manager.StorePanel = panel("StorePanel", false);
  scene.createObject("GameStartManager").addComponent<GameStartManager>();
  return true;
}

}  // namespace

void registerStartupScenes() {
  eng::SceneRegistry::add("Init", buildInit);
  // Taken from the controller's own constant, so the registered name cannot drift from it.
  eng::SceneRegistry::add(LoadSceneController::kLoadSceneName, buildLoad);
  eng::SceneRegistry::add("Level", buildLevel);
}

}  // namespace farshot
