#pragma once
// The world's palette (docs/art.md): sRGB hex as an artist picks it, turned linear for glTF.
// Few hues, muted and a little warm, so the low sun reads as evening light on every scene.
#include <cmath>
#include <glm/glm.hpp>
#include <string_view>

#include "models/mesh.h"

namespace artgen::models {

inline glm::vec3 srgb(std::string_view hex) {
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  auto channel = [&](int i) {
    const float s = static_cast<float>(nibble(hex[1 + 2 * i]) * 16 + nibble(hex[2 + 2 * i])) / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  };
  return {channel(0), channel(1), channel(2)};
}

inline Material mat(const char* name, std::string_view hex, float roughness = 0.9f, float metallic = 0.0f) {
  return Material{name, srgb(hex), metallic, roughness, false};
}

namespace pal {
// Ground
inline const glm::vec3 grass = srgb("#7a9a4f"), grassDeep = srgb("#5d7f3f"), grassDry = srgb("#a7a55a");
inline const glm::vec3 dirt = srgb("#a68a64"), rock = srgb("#8a8580"), rockDark = srgb("#6b6661");
inline const glm::vec3 snow = srgb("#eef1f4"), sand = srgb("#d2bb8a");
inline const glm::vec3 sandstone = srgb("#c7835a"), dustRed = srgb("#b86e4b"), brush = srgb("#9a8f55");
// Plants
inline const glm::vec3 pine = srgb("#3f6b45"), oak = srgb("#5b8a3e"), birch = srgb("#8fb04f");
inline const glm::vec3 autumn = srgb("#c98a3a"), bark = srgb("#6b4a32"), birchBark = srgb("#e6e1d6");
}  // namespace pal

// Materials shared by every model that uses them (one primitive per material in a merged scene).
namespace mats {
inline const Material ground{"Ground", glm::vec3(1.0f), 0.0f, 0.95f, false};
// Sway: a crown's top moves about 20 cm, a grass tip 12 cm, in the strongest cross-wind.
inline const Material foliage{"Foliage", glm::vec3(1.0f), 0.0f, 0.9f, false, 10.0f};
inline const Material barkMat{"Bark", glm::vec3(1.0f), 0.0f, 0.95f, false};
inline const Material stone{"Stone", glm::vec3(1.0f), 0.0f, 0.85f, false};
inline const Material card{"Card", glm::vec3(1.0f), 0.0f, 0.9f, true, 6.0f};
inline const Material wood = mat("Wood", "#b08656", 0.8f);
inline const Material woodDark = mat("WoodDark", "#7d5a3a", 0.85f);
inline const Material canvas = mat("Canvas", "#b9a57c", 0.95f);
inline const Material paint = mat("BoardWhite", "#f2efe6", 0.7f);
inline const Material ink = mat("Ink", "#1d2430", 0.6f);
inline const Material steel = mat("Steel", "#8d99a6", 0.35f, 1.0f);
inline const Material flagRed{"FlagRed", srgb("#e5483b"), 0.0f, 0.8f, true};
inline const Material flagAmber{"FlagAmber", srgb("#f5a623"), 0.0f, 0.8f, true};
// Rifles and sights
inline const Material blued = mat("BluedSteel", "#23272d", 0.3f, 1.0f);
inline const Material gunmetal = mat("Gunmetal", "#3a3f45", 0.4f, 1.0f);
inline const Material polymer = mat("Polymer", "#1f2124", 0.7f);
inline const Material walnut = mat("Walnut", "#7a4b2a", 0.55f);
inline const Material tan = mat("TanPolymer", "#b59a6e", 0.75f);
inline const Material olive = mat("Olive", "#5c6242", 0.75f);
inline const Material rubber = mat("Rubber", "#141517", 0.95f);
inline const Material glass{"Glass", srgb("#2b4a66"), 0.0f, 0.05f, false};
inline const Material redGlass{"RedGlass", srgb("#b8342a"), 0.0f, 0.05f, false};
inline const Material brass = mat("Brass", "#c8a24a", 0.35f, 1.0f);
inline const Material copper = mat("Copper", "#b8734a", 0.35f, 1.0f);
}  // namespace mats

}  // namespace artgen::models
