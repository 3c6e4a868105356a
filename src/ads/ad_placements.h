#pragma once
// The interstitial placements the screens ask for, and the order in which each one tries
// the networks. A placement shows the first network in its order that has an ad ready.
// Two placements have rules of their own (AdvertisingScript::showSuccessAdd and
// showFinalAdd); their rows give the order they start from.
#include <array>
#include <span>
#include <string_view>

#include "ads/ad_settings.h"

namespace farshot {

struct AdPlacement {
  std::string_view name;
  std::array<AdNet, 5> order;
};

std::span<const AdPlacement> adPlacements();
// nullptr for a name that is not a placement.
const AdPlacement* findAdPlacement(std::string_view name);

}  // namespace farshot
