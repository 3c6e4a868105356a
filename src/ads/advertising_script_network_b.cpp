// Network B's banner and rewarded video, the two services of the layer beyond interstitials.
#include "ads/advertising_script.h"
#include "engine/core/log.h"

namespace farshot {

// bannerView holds the one banner id the layer keeps, so the old banner is destroyed before the id
// is overwritten. Before the networks start, the call leaves only its log line.
void AdvertisingScript::banner(eng::BannerPosition position, std::string_view what) {
  eng::log::detail("AdvertisingScript: banner at the ", what, " requested");
  eng::AdNetwork* b = network(AdNet::B);
  if (!b) return;
  // One banner at a time: an earlier one left in place could never be hidden again.
  if (bannerView != eng::kNoBanner) b->destroyBanner(bannerView);
  bannerView = b->createBanner(settings[AdNet::B].banner, position);
}

void AdvertisingScript::BannerTopCenter() { banner(eng::BannerPosition::Top, "top centre"); }
void AdvertisingScript::BannerTopLeft() { banner(eng::BannerPosition::TopLeft, "top left"); }
void AdvertisingScript::BannerTopRight() { banner(eng::BannerPosition::TopRight, "top right"); }
void AdvertisingScript::BannerCenter() { banner(eng::BannerPosition::Center, "centre"); }
void AdvertisingScript::BannerBottomCenter() { banner(eng::BannerPosition::Bottom, "bottom centre"); }
void AdvertisingScript::BannerBottomLeft() { banner(eng::BannerPosition::BottomLeft, "bottom left"); }
void AdvertisingScript::BannerBottomRight() { banner(eng::BannerPosition::BottomRight, "bottom right"); }

// The id is kept after hiding, so the next banner call still destroys the hidden banner.
void AdvertisingScript::Hidebanner() {
  if (eng::AdNetwork* b = network(AdNet::B); b && bannerView != eng::kNoBanner) b->hideBanner(bannerView);
}

void AdvertisingScript::RequestInterstitial() {
  if (eng::AdNetwork* b = network(AdNet::B)) b->loadInterstitial(settings[AdNet::B].interstitial);
}

void AdvertisingScript::RequestRewardedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->loadRewardedVideo(settings[AdNet::B].rewarded);
}

bool AdvertisingScript::IsRewardedAdAvailable() const {
  return rewardBasedVideo && rewardBasedVideo->isRewardedVideoReady();
}

// False covers both no video being ready and a refused show. Either way a new one is requested,
// and the caller has to ask again once it has loaded.
bool AdvertisingScript::ShowRewadedAd() {
  if (IsRewardedAdAvailable() && rewardBasedVideo->showRewardedVideo()) return true;
  RequestRewardedVideo();
  return false;
}

// The grant is stored only after the show succeeds, which works because the networks raise their
// events from update and not from inside the show call. On false, onRewarded is dropped and
// pendingGrant_ stays as it was.
bool AdvertisingScript::ShowRewadedAd(eng::Component& owner, std::function<void()> onRewarded) {
  if (!ShowRewadedAd()) return false;
  pendingGrant_ = {eng::Ref<eng::Component>(&owner), std::move(onRewarded)};
  return true;
}

}  // namespace farshot
