#include "ads/ad_placements.h"

namespace farshot {
namespace {

constexpr AdNet A = AdNet::A, B = AdNet::B, C = AdNet::C, D = AdNet::D, E = AdNet::E;

constexpr std::array<AdPlacement, 10> kPlacements{{
    {"showMainMenuAdd", {A, B, C, D, E}},
    {"showSelectionAdd", {C, A, E, D, B}},
    {"showStoreSceneAdd", {A, E, D, B, C}},
    {"showGameplayAdd", {A, E, D, B, C}},
    {"showPauseAdd", {D, B, A, E, C}},
    {"showSuccessAdd", {B, D, A, E, C}},  // one of B, D, A, E; then C on its own
    {"showFailAdd", {B, D, A, E, C}},
    {"showMidScene1Add", {E, A, D, B, C}},
    {"showMidScene2Add", {E, A, D, B, C}},
    {"showFinalAdd", {C, D, A, E, B}},  // C first, and C again after the others
}};

}  // namespace

std::span<const AdPlacement> adPlacements() { return kPlacements; }

const AdPlacement* findAdPlacement(std::string_view name) {
  for (const AdPlacement& p : kPlacements)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace farshot
