/*
 * Plays the part of an ad service with timers instead of real ads. The interstitial and the
 * rewarded video each have one slot that goes from empty to loading, ready, showing and back to
 * empty, while banners live in a map by id. Requests and shows set a stage and an end time on the
 * unscaled clock; poll() must be called regularly to finish loads and close what has run its time.
 * Opened events go out inside the show call, and closeShowing() closes without waiting for poll().
 */
#include "engine/device/simulated_ad_network.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

SimulatedAdNetwork::SimulatedAdNetwork(std::string name, SimulatedAdSettings settings)
    : AdNetwork(std::move(name)), settings_(std::move(settings)) {}

void SimulatedAdNetwork::initialize(std::string_view appKey) {
  ++initializeCount_;
  log::info("ads: ", name(), " initialised with app key ", maskedId(appKey));
  if (settings_.autoLoad && interstitial_.stage == Stage::Empty) startLoad(interstitial_, "interstitial");
}

void SimulatedAdNetwork::startLoad(Slot& slot, const char* what) {
  if (slot.stage != Stage::Empty) return;  // the one in hand (loading, ready or showing) stays
  slot.stage = Stage::Loading;
  // The end time is fixed here, so a later change to loadDelay does not touch a load in flight,
  // whereas failLoads is read when the delay ends. With the default delay of 1, a request at 10.0
  // is settled by the first poll at or after 11.0.
  slot.until = Time::unscaledTime() + settings_.loadDelay;
  log::info("ads: ", name(), " loading ", what);
}

void SimulatedAdNetwork::loadInterstitial(std::string_view unitId) {
  ++interstitialRequests_;
  if (interstitial_.stage == Stage::Showing) {
    loadAfterClose_ = true;  // the next one, once the one on screen is gone
    return;
  }
  if (interstitial_.stage == Stage::Empty)
    log::info("ads: ", name(), " interstitial request for ", maskedId(unitId));
  startLoad(interstitial_, "interstitial");
}

bool SimulatedAdNetwork::showInterstitial(std::function<void(AdShowResult)> done) {
  if (interstitial_.stage != Stage::Ready) return false;
  interstitial_.stage = Stage::Showing;
  interstitial_.until = Time::unscaledTime() + settings_.showSeconds;
  interstitialDone_ = std::move(done);
  ++interstitialShows_;
  log::info("ads: ", name(), " shows an interstitial");
  interstitialOpened.raise();
  return true;
}

// Drops the interstitial at any stage without calling its callback or raising the closed event; a
// request remembered while it was showing still starts.
void SimulatedAdNetwork::discardInterstitial() {
  interstitial_ = Slot{};
  interstitialDone_ = nullptr;
  if (loadAfterClose_) {
    loadAfterClose_ = false;
    startLoad(interstitial_, "interstitial");
  }
}

void SimulatedAdNetwork::closeInterstitial(AdShowResult result) {
  interstitial_ = Slot{};
  // The callback leaves the member before it runs, so nothing it does can make the same show
  // report twice.
  auto done = std::move(interstitialDone_);
  interstitialDone_ = nullptr;
  log::info("ads: ", name(), " interstitial closed");
  if (done) done(result);
  interstitialClosed.raise();
  // Worked out after the callback and the listeners have run. If one of them already requested the
  // next ad, the slot is loading and startLoad does nothing.
  const bool next = settings_.autoLoad || loadAfterClose_;
  loadAfterClose_ = false;
  if (next) startLoad(interstitial_, "interstitial");
}

BannerId SimulatedAdNetwork::createBanner(std::string_view unitId, BannerPosition position) {
  const BannerId id = nextBanner_++;
  Banner& b = banners_[id];
  b.state.position = position;
  b.loadedAt = Time::unscaledTime() + settings_.loadDelay;
  log::info("ads: ", name(), " banner ", id, " at ", bannerPositionName(position), " for ", maskedId(unitId));
  return id;
}

void SimulatedAdNetwork::hideBanner(BannerId id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  it->second.hidden = true;
  it->second.state.visible = false;
}

void SimulatedAdNetwork::showBanner(BannerId id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  it->second.hidden = false;
  // A banner that has not loaded is not made visible here; clearing hidden is what lets poll()
  // show it when it arrives.
  it->second.state.visible = it->second.state.loaded;
}

void SimulatedAdNetwork::destroyBanner(BannerId id) { banners_.erase(id); }

// The pointer goes straight into the map, so it holds until that banner is destroyed; other
// banners coming and going do not move it.
const BannerState* SimulatedAdNetwork::banner(BannerId id) const {
  auto it = banners_.find(id);
  return it == banners_.end() ? nullptr : &it->second.state;
}

void SimulatedAdNetwork::loadRewardedVideo(std::string_view unitId) {
  ++rewardedRequests_;
  if (rewarded_.stage == Stage::Empty)
    log::info("ads: ", name(), " rewarded video request for ", maskedId(unitId));
  // Unlike with an interstitial, a request made while a video is playing is counted but not
  // remembered.
  startLoad(rewarded_, "rewarded video");
}

bool SimulatedAdNetwork::showRewardedVideo() {
  if (rewarded_.stage != Stage::Ready) return false;
  rewarded_.stage = Stage::Showing;
  rewarded_.until = Time::unscaledTime() + settings_.rewardedSeconds;
  ++rewardedShows_;
  log::info("ads: ", name(), " plays a rewarded video");
  rewardedOpened.raise();
  rewardedStarted.raise();
  return true;
}

void SimulatedAdNetwork::closeRewarded(bool completed) {
  rewarded_ = Slot{};
  log::info("ads: ", name(),
            completed ? " rewarded video watched to the end" : " rewarded video closed early");
  // The slot is already empty here, so a listener for the reward or the close can request the next
  // video at once.
  if (completed) rewarded.raise(AdReward{settings_.rewardType, settings_.rewardAmount});
  rewardedClosed.raise();
}

void SimulatedAdNetwork::closeShowing() {
  if (interstitial_.stage == Stage::Showing) closeInterstitial(AdShowResult::Skipped);
  if (rewarded_.stage == Stage::Showing) closeRewarded(false);
}

void SimulatedAdNetwork::poll() {
  // One clock reading serves the whole pass. A slot that becomes ready here is not closed in the
  // same pass, even if its loaded event shows it at once and the show time is 0.
  const double now = Time::unscaledTime();
  // Each slot's state is settled before its event goes out, so a listener may request again.
  if (interstitial_.stage == Stage::Loading && now >= interstitial_.until) {
    if (settings_.failLoads) {
      interstitial_ = Slot{};
      interstitialFailedToLoad.raise(std::string("no fill"));
    } else {
      interstitial_.stage = Stage::Ready;
      interstitialLoaded.raise();
    }
  } else if (interstitial_.stage == Stage::Showing && now >= interstitial_.until) {
    closeInterstitial(AdShowResult::Finished);
  }

  if (rewarded_.stage == Stage::Loading && now >= rewarded_.until) {
    if (settings_.failLoads) {
      rewarded_ = Slot{};
      rewardedFailedToLoad.raise(std::string("no fill"));
    } else {
      rewarded_.stage = Stage::Ready;
      rewardedLoaded.raise();
    }
  } else if (rewarded_.stage == Stage::Showing && now >= rewarded_.until) {
    closeRewarded(!settings_.skipRewarded);
  }

  std::vector<BannerId> loaded, failed;
  for (auto& [id, b] : banners_) {
    if (!b.loading || now < b.loadedAt) continue;
    // Cleared for failures too, so each banner reports its outcome once; a failed one stays in the
    // map until it is destroyed.
    b.loading = false;
    if (settings_.failLoads) {
      failed.push_back(id);
    } else {
      b.state.loaded = true;
      b.state.visible = !b.hidden;
      loaded.push_back(id);
    }
  }
  // Raised after the walk: a listener may create or destroy banners.
  for (BannerId id : loaded) bannerLoaded.raise(id);
  for (BannerId id : failed) bannerFailedToLoad.raise(id, std::string("no fill"));
}

std::unique_ptr<AdNetwork> makeAdNetwork(const std::string& name, const SimulatedAdSettings& settings) {
  return std::make_unique<SimulatedAdNetwork>(name, settings);
}

}  // namespace eng
