#pragma once
// AdSettings: what the advertising layer needs to know about its five networks: the label
// that prefixes their analytics events, their identifiers (app key, ad unit ids), and how
// the desktop's simulated network behaves. Read once, by the surviving AdvertisingScript,
// from a JSON file under the content folder (content/settings/ads.json; docs/ads.md has the
// format). Identifiers live only there and are never logged in the clear.
#include <array>
#include <string>
#include <string_view>

#include "engine/device/simulated_ad_network.h"

namespace farshot {

// The five interstitial networks, in the layer's own naming.
enum class AdNet { A, B, C, D, E };
inline constexpr std::array<AdNet, 5> kAllAdNets{AdNet::A, AdNet::B, AdNet::C, AdNet::D, AdNet::E};
std::string_view adNetName(AdNet net);

struct AdNetworkSetting {
  std::string label;         // prefix of the analytics events ("<label>_Inter_Showed")
  std::string appKey;        // B: app id; D: game id
  std::string interstitial;  // A: placement id; B: interstitial unit; C: the home-screen location
  std::string banner;        // B only
  std::string rewarded;      // B only
  eng::SimulatedAdSettings simulation;
};

struct AdSettings {
  static constexpr std::string_view kDefaultFile = "settings/ads.json";

  std::array<AdNetworkSetting, 5> networks;

  AdNetworkSetting& operator[](AdNet net) { return networks[static_cast<int>(net)]; }
  const AdNetworkSetting& operator[](AdNet net) const { return networks[static_cast<int>(net)]; }

  // Labels and simulation defaults; no identifier (those come only from the file).
  static AdSettings defaults();
  // `relative` is under the content root. Each problem (missing or unreadable file, bad JSON,
  // unknown key, wrong kind, missing identifier) logs one error line naming the file and the
  // key; what could not be read keeps its default.
  static AdSettings load(std::string_view relative);
  static AdSettings parse(std::string_view text, std::string_view source);
};

}  // namespace farshot
