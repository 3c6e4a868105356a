#pragma once
// AdvertisingScript: the game's advertising layer, one long-lived component that starts
// with the first scene (the start-up scene carries it) and survives every scene load; a
// second copy met in a later scene removes its own object. Screens reach it through
// Instance() and test it for presence.
// FIXME(ads): no ad network is wired in yet; every request only logs what it would show.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace farshot {

class AdvertisingScript : public eng::Component {
 public:
  static AdvertisingScript* Instance() { return instance.get(); }
  static inline eng::Ref<AdvertisingScript> instance;

  void onCreate() override;

  // A banner at the top centre of the screen.
  void BannerTopCenter();
  // Interstitial placements.
  void showMainMenuAdd();
  void showSelectionAdd();
  void showStoreSceneAdd();
};

}  // namespace farshot
