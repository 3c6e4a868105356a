#pragma once
// SimulatedAdNetwork: the desktop's stand-in for an ad service. Deterministic: a request
// finishes a set delay later on the unscaled clock (so a paused game still gets its ads),
// an interstitial "shows" by logging and closes after a set time, a rewarded video
// completes (reward, then close) after its play time unless the settings make the player
// skip it. Settings can make every load fail, for tests and for trying the fallbacks.
// Owned like any AdNetwork; events come out of poll().
#include <cstddef>
#include <map>
#include <memory>

#include "engine/device/ad_network.h"

namespace eng {

struct SimulatedAdSettings {
  double loadDelay = 1.0;        // unscaled seconds from a request to loaded (or failed)
  double showSeconds = 2.0;      // an interstitial stays up this long, then closes
  double rewardedSeconds = 5.0;  // a rewarded video plays this long, then rewards and closes
  bool failLoads = false;        // every load fails after the delay ("no fill")
  bool skipRewarded = false;     // rewarded videos are closed by the player before the end
  bool autoLoad = false;         // services that keep their own cache: load on start and after each show
  std::string rewardType = "Reward";
  int rewardAmount = 1;
};

class SimulatedAdNetwork final : public AdNetwork {
 public:
  SimulatedAdNetwork(std::string name, SimulatedAdSettings settings);

  SimulatedAdSettings& settings() { return settings_; }

  void initialize(std::string_view appKey) override;
  void loadInterstitial(std::string_view unitId) override;
  bool isInterstitialReady() const override { return interstitial_.stage == Stage::Ready; }
  bool showInterstitial(std::function<void(AdShowResult)> done = {}) override;
  void discardInterstitial() override;

  BannerId createBanner(std::string_view unitId, BannerPosition position) override;
  void hideBanner(BannerId id) override;
  void showBanner(BannerId id) override;
  void destroyBanner(BannerId id) override;
  const BannerState* banner(BannerId id) const override;

  void loadRewardedVideo(std::string_view unitId) override;
  bool isRewardedVideoReady() const override { return rewarded_.stage == Stage::Ready; }
  bool showRewardedVideo() override;

  void poll() override;

  // The player closes what is on screen now (an interstitial, or a rewarded video before
  // its end, so no reward). Delivered at once.
  void closeShowing();

  // Counters for tests and --state-out.
  std::size_t initializeCount() const { return initializeCount_; }
  std::size_t interstitialRequests() const { return interstitialRequests_; }
  std::size_t interstitialShows() const { return interstitialShows_; }
  std::size_t rewardedRequests() const { return rewardedRequests_; }
  std::size_t rewardedShows() const { return rewardedShows_; }
  std::size_t liveBannerCount() const { return banners_.size(); }
  bool interstitialShowing() const { return interstitial_.stage == Stage::Showing; }

 private:
  enum class Stage { Empty, Loading, Ready, Showing };
  struct Slot {
    Stage stage = Stage::Empty;
    double until = 0;  // unscaled time the current stage ends (Loading, Showing)
  };
  struct Banner {
    BannerState state;
    double loadedAt = 0;
    bool loading = true;
    bool hidden = false;  // hidden before it loaded: stays hidden when it does
  };

  void startLoad(Slot& slot, const char* what);
  void closeInterstitial(AdShowResult result);
  void closeRewarded(bool completed);

  SimulatedAdSettings settings_;
  Slot interstitial_;
  Slot rewarded_;
  std::function<void(AdShowResult)> interstitialDone_;
  bool loadAfterClose_ = false;
  std::map<BannerId, Banner> banners_;
  BannerId nextBanner_ = 1;
  std::size_t initializeCount_ = 0;
  std::size_t interstitialRequests_ = 0;
  std::size_t interstitialShows_ = 0;
  std::size_t rewardedRequests_ = 0;
  std::size_t rewardedShows_ = 0;
};

// The network the game gets for a name. On the desktop every network is simulated.
std::unique_ptr<AdNetwork> makeAdNetwork(const std::string& name, const SimulatedAdSettings& settings);

}  // namespace eng
