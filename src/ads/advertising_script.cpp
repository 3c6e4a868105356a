#include "ads/advertising_script.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"

namespace farshot {
namespace {

void request(const char* what) {
  eng::log::info("AdvertisingScript: ", what, " requested; no ad network yet");
}

}  // namespace

void AdvertisingScript::onCreate() {
  AdvertisingScript* existing = instance.get();
  if (existing && existing != this) {
    eng::World::current().destroy(sceneObject());
    return;
  }
  instance = this;
  eng::World::current().keepAcrossLoads(sceneObject());
}

void AdvertisingScript::BannerTopCenter() { request("banner at the top centre"); }
void AdvertisingScript::showMainMenuAdd() { request("placement showMainMenuAdd"); }
void AdvertisingScript::showSelectionAdd() { request("placement showSelectionAdd"); }
void AdvertisingScript::showStoreSceneAdd() { request("placement showStoreSceneAdd"); }

FARSHOT_REGISTER(AdvertisingScript) { eng::registerComponent<AdvertisingScript>("AdvertisingScript"); }

}  // namespace farshot
