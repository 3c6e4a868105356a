/*
 * Switches the panels of the menu scene. The four menu operations first ask for an ad, if the
 * advertising layer is there, and then set only the panels they name; the others keep their state,
 * so the result depends on what was open before. openThisLink() touches neither panels nor ads.
 */
#include "ui/menus/game_scene_manager.h"

#include "ads/advertising_script.h"
#include "engine/device/url.h"
#include "engine/scene/type_registry.h"

namespace farshot {
namespace {

void setShown(const eng::Ref<eng::SceneObject>& panel, bool shown) {
  if (eng::SceneObject* o = panel.get()) o->setActive(shown);
}

}  // namespace

void GameSceneManager::onStart() {
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->BannerTopCenter();
}

void GameSceneManager::MainMenu() {
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showMainMenuAdd();
  setShown(menuPopup, true);
  setShown(LevelSelection, false);
  setShown(weaponSelection, false);
}

void GameSceneManager::LevelMenu() {
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showSelectionAdd();
  setShown(LvlSlctnPopup, true);
  setShown(menuPopup, false);
  setShown(LevelSelection, true);
  setShown(weaponSelection, false);
}

// Shows the weapon panel together with the level selection, not in its place, and leaves menuPopup
// as it was.
void GameSceneManager::Shop() {
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showSelectionAdd();
  setShown(shopPopup, true);
  setShown(LevelSelection, true);
  setShown(weaponSelection, true);
}

// Only turns StorePanel on; it hides nothing, and no other operation here turns the panel off.
void GameSceneManager::StoreMenu() {
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->showStoreSceneAdd();
  setShown(StorePanel, true);
}

void GameSceneManager::openThisLink(const std::string& link) {
  // A refused link leaves the last accepted one recorded.
  if (eng::openUrl(link)) lastOpenedLink = link;
}

FARSHOT_REGISTER(GameSceneManager) {
  eng::registerComponent<GameSceneManager>("GameSceneManager")
      .field("LvlSlctnPopup", &GameSceneManager::LvlSlctnPopup)
      .field("shopPopup", &GameSceneManager::shopPopup)
      .field("menuPopup", &GameSceneManager::menuPopup)
      .field("MenuPanel", &GameSceneManager::MenuPanel)
      .field("LevelSelection", &GameSceneManager::LevelSelection)
      .field("weaponSelection", &GameSceneManager::weaponSelection)
      .field("StorePanel", &GameSceneManager::StorePanel);
}

}  // namespace farshot
