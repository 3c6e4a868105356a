#pragma once
// Layer numbers shared by colliders and cameras (a scene object's `layer`, 0..31).
// The table, with which cameras draw what, is in docs/layers.md.
#include <cstdint>

namespace eng {

inline constexpr int kLayerCount = 32;

inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerTransparentEffects = 1;
inline constexpr int kLayerIgnoreRaycast = 2;
inline constexpr int kLayerWater = 4;
inline constexpr int kLayerUi = 5;

constexpr std::uint32_t layerBit(int layer) { return 1u << static_cast<unsigned>(layer); }

inline constexpr std::uint32_t kAllLayersMask = 0xFFFFFFFFu;
// What a ray cast considers unless the caller says otherwise: every layer but "ignore ray cast".
inline constexpr std::uint32_t kDefaultRaycastMask = kAllLayersMask & ~layerBit(kLayerIgnoreRaycast);

}  // namespace eng
