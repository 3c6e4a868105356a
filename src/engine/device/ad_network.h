#pragma once
// AdNetwork: one advertising service as the game sees it, whatever client library stands
// behind it: interstitials (one at a time), banners at a screen position, and rewarded
// videos that report a reward only when watched to the end. Owned by whoever created it
// (the game's advertising layer); main thread only.
//
// Nothing here calls back from inside a request: loads finish later, and every event is
// raised from poll(), which the owner calls once a frame. show calls are the exception:
// "opened" is raised inside the show call, so a caller knows at once that an ad is up.
//
// Identifiers (app keys, ad unit ids) are passed in by the owner and never logged in the
// clear; see maskedId().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace eng {

enum class AdShowResult { Finished, Skipped, Failed };

enum class BannerPosition { Top, TopLeft, TopRight, Center, Bottom, BottomLeft, BottomRight };
std::string_view bannerPositionName(BannerPosition position);

struct AdReward {
  std::string type;
  int amount = 0;
};

using BannerId = int;
inline constexpr BannerId kNoBanner = -1;

struct BannerState {
  BannerPosition position = BannerPosition::Top;
  bool loaded = false;
  bool visible = false;  // shown once loaded, until hidden
};

class AdNetwork {
 public:
  explicit AdNetwork(std::string name) : name_(std::move(name)) {}
  virtual ~AdNetwork() = default;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  const std::string& name() const { return name_; }

  // Starts the service with its app key (empty for services that need none). Calling it
  // again is harmless.
  virtual void initialize(std::string_view appKey) = 0;

  // --- Interstitials. A load while one is loading or ready keeps that one; a load while
  // one is on screen starts once it has closed.
  virtual void loadInterstitial(std::string_view unitId) = 0;
  virtual bool isInterstitialReady() const = 0;
  // Shows the ready interstitial (opened is raised before this returns); false, with
  // nothing shown, when none is ready. `done` runs once when it closes or fails.
  virtual bool showInterstitial(std::function<void(AdShowResult)> done = {}) = 0;
  // Drops the current interstitial, loading, ready or on screen (closing it unannounced).
  virtual void discardInterstitial() = 0;

  Event<void()> interstitialLoaded;
  Event<void(const std::string& reason)> interstitialFailedToLoad;
  Event<void()> interstitialOpened;
  Event<void()> interstitialClosed;

  // --- Banners. A banner shows itself once loaded.
  virtual BannerId createBanner(std::string_view unitId, BannerPosition position) = 0;
  virtual void hideBanner(BannerId id) = 0;
  virtual void showBanner(BannerId id) = 0;
  virtual void destroyBanner(BannerId id) = 0;
  // nullptr for an unknown or destroyed banner.
  virtual const BannerState* banner(BannerId id) const = 0;

  Event<void(BannerId)> bannerLoaded;
  Event<void(BannerId, const std::string& reason)> bannerFailedToLoad;

  // --- Rewarded videos. rewarded is raised only when the video played to its end, always
  // before rewardedClosed; a video closed early raises rewardedClosed alone.
  virtual void loadRewardedVideo(std::string_view unitId) = 0;
  virtual bool isRewardedVideoReady() const = 0;
  virtual bool showRewardedVideo() = 0;

  Event<void()> rewardedLoaded;
  Event<void(const std::string& reason)> rewardedFailedToLoad;
  Event<void()> rewardedOpened;
  Event<void()> rewardedStarted;
  Event<void(const AdReward&)> rewarded;
  Event<void()> rewardedClosed;
  Event<void()> rewardedLeftApplication;

  // Delivers what finished since the last call. The owner calls it once a frame.
  virtual void poll() {}

 private:
  std::string name_;
};

// How an identifier may appear in a log line: its length only ("<12-char id>", "<no id>").
std::string maskedId(std::string_view id);

}  // namespace eng
