// The "ads" section of --state-out and the "show_ad" script command:
//   {"t": 1, "do": "show_ad", "placement": "showPauseAdd"}
//   {"t": 2, "do": "show_ad", "placement": "Hidebanner"}   (also "BannerTopCenter")
// The section tells which placements were asked for, which showed which network, the banner's state, which
// networks have an interstitial ready and the rewarded video's state. No identifier.
#include <nlohmann/json.hpp>

#include "ads/advertising_script.h"
#include "engine/app/script.h"
#include "engine/app/state_out.h"
#include "engine/scene/type_registry.h"

namespace farshot {
namespace {

void writeAds(nlohmann::json& out) {
  const AdvertisingScript* ads = AdvertisingScript::Instance();
  out["present"] = ads != nullptr;
  if (!ads) return;
  out["started"] = ads->network(AdNet::A) != nullptr;
  nlohmann::json shown = nlohmann::json::array();
  for (const AdvertisingScript::Shown& s : ads->shown())
    shown.push_back({{"placement", s.placement}, {"network", adNetName(s.network)}});
  out["shown"] = shown;
  out["requested"] = ads->requested();
  nlohmann::json ready = nlohmann::json::object();
  for (AdNet net : kAllAdNets) ready[std::string(adNetName(net))] = ads->isReady(net);
  out["ready"] = ready;
  const eng::AdNetwork* b = ads->network(AdNet::B);
  const eng::BannerState* banner = b ? b->banner(ads->bannerView) : nullptr;
  if (banner) {
    out["banner"] = {{"position", eng::bannerPositionName(banner->position)},
                     {"loaded", banner->loaded},
                     {"visible", banner->visible}};
  } else {
    out["banner"] = nullptr;
  }
  out["rewarded"] = {{"available", ads->IsRewardedAdAvailable()}, {"granted", ads->rewardsGranted()}};
}

bool showAd(const nlohmann::json& step, std::string& error) {
  const auto it = step.find("placement");
  if (it == step.end() || !it->is_string()) {
    error = "needs a placement name \"placement\"";
    return false;
  }
  AdvertisingScript* ads = AdvertisingScript::Instance();
  if (!ads) {
    error = "no AdvertisingScript is running";
    return false;
  }
  const std::string name = it->get<std::string>();
  if (name == "BannerTopCenter") {
    ads->BannerTopCenter();
  } else if (name == "Hidebanner") {
    ads->Hidebanner();
  } else if (!ads->showPlacement(name)) {
    error = "unknown placement '" + name + "'";
    return false;
  }
  return true;
}

}  // namespace

FARSHOT_REGISTER(AdsState) {
  eng::StateOut::add("ads", writeAds);
  eng::ScriptCommands::add("show_ad", showAd);
}

}  // namespace farshot
