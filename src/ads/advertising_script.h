#pragma once
// AdvertisingScript: the game's advertising layer, one long-lived component that starts
// with the first scene (the start-up scene carries it) and survives every scene load; a
// second copy met in a later scene removes its own object and does nothing else. Screens
// reach it through Instance() and test it for presence.
//
// On creation the surviving instance reads its settings file; when first active it makes
// and starts the five networks (A to E, see ad_settings.h), requests their first ads and
// puts a banner at the top centre. Each frame it polls the networks, whose callbacks all
// arrive on the main loop. A placement decides at once and returns: it shows at most one
// interstitial (showSuccessAdd up to two) from the first network that has one ready, or,
// when none has, asks the networks to load again and shows nothing.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_settings.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/device/ad_network.h"

namespace farshot {

class AdvertisingScript : public eng::Component {
 public:
  static AdvertisingScript* Instance() { return instance.get(); }
  static inline eng::Ref<AdvertisingScript> instance;

  // Scene data: the settings file, relative to the content folder.
  std::string settingsFile = std::string(AdSettings::kDefaultFile);
  // Read on creation; the networks are made from it when first active (tests adjust it in between).
  AdSettings settings = AdSettings::defaults();

  // Network B's banner shown last (eng::kNoBanner before the first).
  eng::BannerId bannerView = eng::kNoBanner;
  // Network B's rewarded-video service; null until first active.
  eng::AdNetwork* rewardBasedVideo = nullptr;
  // Network A keeps no readiness the layer could ask, so the layer keeps it: an interstitial
  // has loaded and not been shown yet.
  bool isLoaded = false;
  // The last network A interstitial was closed normally.
  bool didClose = false;

  void onCreate() override;
  void onStart() override;
  void update() override;
  void onDestroy() override;

  // --- Interstitial placements, one per screen that asks (see ad_placements.h for the orders).
  void showMainMenuAdd();
  void showSelectionAdd();
  void showStoreSceneAdd();
  void showGameplayAdd();
  void showPauseAdd();
  void showSuccessAdd();
  void showFailAdd();
  void showMidScene1Add();
  void showMidScene2Add();
  void showFinalAdd();
  // A placement by name (scripts, scene data); false for a name that is not one.
  bool showPlacement(std::string_view name);

  // --- Network B banner. Each call replaces the banner shown before.
  void BannerTopCenter();
  void BannerTopLeft();
  void BannerTopRight();
  void BannerCenter();
  void BannerBottomCenter();
  void BannerBottomLeft();
  void BannerBottomRight();
  void Hidebanner();

  // --- Network B interstitial and rewarded video.
  void RequestInterstitial();
  void RequestRewardedVideo();
  bool IsRewardedAdAvailable() const;
  // Plays the rewarded video when one is loaded (true), otherwise requests one (false).
  bool ShowRewadedAd();
  // The same; `onRewarded` runs once, only if the video is watched to the end and `owner`
  // is still alive then. Closing early grants nothing.
  bool ShowRewadedAd(eng::Component& owner, std::function<void()> onRewarded);

  // Network D's show result.
  void HandleShowResult(eng::AdShowResult result);

  // --- What happened (tests, --state-out).
  struct Shown {
    std::string placement;
    AdNet network;
  };
  const std::vector<Shown>& shown() const { return shown_; }
  // Every placement asked for, in order, whether or not an ad showed.
  const std::vector<std::string>& requested() const { return requested_; }
  int rewardsGranted() const { return rewardsGranted_; }
  // The network, or nullptr before the layer is first active.
  eng::AdNetwork* network(AdNet net) const { return networks_[static_cast<int>(net)].get(); }
  bool isReady(AdNet net) const;

 private:
  bool isSurvivor() const { return instance.get() == this; }
  void startNetworks();
  void listenToA();
  void listenToB();
  void listenToRewardedVideo();
  void loadNetworkA();
  // Shows `net`'s ready interstitial; false when it has none.
  bool showFrom(AdNet net, std::string_view placement);
  // The first ready network of `order` shows; when none is, reload. True when one showed.
  bool showFirstReady(std::string_view placement, std::span<const AdNet> order, bool reloadWhenNone);
  void placement(std::string_view name);
  void reload(std::string_view why);
  void banner(eng::BannerPosition position, std::string_view what);
  void analytics(AdNet net, std::string_view suffix) const;

  std::array<std::unique_ptr<eng::AdNetwork>, 5> networks_;
  std::vector<Shown> shown_;
  std::vector<std::string> requested_;
  struct PendingGrant {
    eng::Ref<eng::Component> owner;
    std::function<void()> grant;
  };
  PendingGrant pendingGrant_;
  int rewardsGranted_ = 0;
};

}  // namespace farshot
