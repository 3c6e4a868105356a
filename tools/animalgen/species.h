#pragma once
// The hunted kinds, as numbers: one row per kind drives the body, the gaits, the organ zones
// and the sounds of its template. Lengths in metres, the animal standing on its origin facing
// +z. Colours are display (sRGB) values like every material colour of the game.
#include <array>
#include <string_view>

namespace animalgen {

enum class Plan { Quadruped, Biped, Bird };
enum class Headgear { None, Antlers, Tusks, Horns, Crest };

struct Rgb {
  float r, g, b;
};

struct Species {
  std::string_view name;  // the template is Animals/<name>
  Plan plan;
  float legLength;   // ground to shoulder and hip joints
  float bodyLength;  // shoulder joint to hip joint
  float bodyRadius;  // half the trunk's depth
  float bodyWidth;   // trunk width over depth (1 round, < 1 flat-sided)
  float neckLength;
  float neckAngle;  // degrees forward of upright, at rest
  float headLength;
  float headRadius;
  float earLength;
  float tailLength;
  float tailAngle;  // degrees back from hanging straight down
  float legRadius;
  Headgear headgear;
  Rgb coat, belly, dark;
  float strideScale;  // stride per leg length: long-striding kinds step slower at one speed
  std::string_view call;  // the clip of its alarm call, its landing thud is shared
};

// clang-format off
inline constexpr std::array<Species, 8> kSpecies{{
  //  name     plan              leg   body  rad   wid   neck  ang  head  hrad  ear   tail  tang  legr  gear              coat                belly               dark               stride call
  {"Stag",   Plan::Quadruped,  0.86f, 0.95f, 0.27f, 0.8f, 0.55f, 30, 0.34f, 0.10f, 0.16f, 0.16f, 150, 0.045f, Headgear::Antlers, {0.55f,0.36f,0.20f}, {0.86f,0.78f,0.64f}, {0.10f,0.08f,0.07f}, 1.0f, "Sound/DeerCall"},
  {"Doe",    Plan::Quadruped,  0.78f, 0.82f, 0.23f, 0.8f, 0.50f, 30, 0.30f, 0.09f, 0.17f, 0.14f, 150, 0.040f, Headgear::None,    {0.62f,0.44f,0.27f}, {0.90f,0.84f,0.72f}, {0.10f,0.08f,0.07f}, 1.0f, "Sound/DeerCall"},
  {"Boar",   Plan::Quadruped,  0.46f, 0.85f, 0.30f, 0.8f, 0.18f, 75, 0.40f, 0.14f, 0.10f, 0.22f, 170, 0.050f, Headgear::Tusks,   {0.24f,0.19f,0.15f}, {0.32f,0.26f,0.21f}, {0.06f,0.05f,0.05f}, 0.8f, "Sound/BoarGrunt"},
  {"Wolf",   Plan::Quadruped,  0.58f, 0.72f, 0.20f, 0.8f, 0.32f, 55, 0.30f, 0.09f, 0.10f, 0.45f, 35, 0.040f, Headgear::None,    {0.47f,0.45f,0.42f}, {0.78f,0.76f,0.72f}, {0.12f,0.12f,0.12f}, 1.1f, "Sound/WolfHowl"},
  {"Bear",   Plan::Quadruped,  0.62f, 1.05f, 0.42f, 0.9f, 0.30f, 65, 0.38f, 0.17f, 0.07f, 0.10f, 160, 0.090f, Headgear::None,    {0.30f,0.20f,0.13f}, {0.26f,0.17f,0.11f}, {0.07f,0.05f,0.04f}, 0.7f, "Sound/BearRoar"},
  {"Hare",   Plan::Quadruped,  0.20f, 0.30f, 0.10f, 0.9f, 0.08f, 40, 0.14f, 0.05f, 0.14f, 0.05f, 100, 0.020f, Headgear::None,    {0.58f,0.48f,0.35f}, {0.92f,0.90f,0.86f}, {0.15f,0.12f,0.10f}, 1.4f, "Sound/HareSqueal"},
  {"Raptor", Plan::Biped,      0.80f, 0.70f, 0.24f, 0.8f, 0.50f, 35, 0.40f, 0.10f, 0.00f, 1.40f, 110, 0.060f, Headgear::Crest,   {0.34f,0.42f,0.26f}, {0.74f,0.70f,0.52f}, {0.12f,0.10f,0.08f}, 1.2f, "Sound/RaptorScreech"},
  {"Bird",   Plan::Bird,       0.14f, 0.75f, 0.19f, 0.9f, 0.13f, 20, 0.17f, 0.085f, 0.00f, 0.40f,  95, 0.022f, Headgear::None,    {0.28f,0.30f,0.34f}, {0.62f,0.60f,0.58f}, {0.80f,0.55f,0.15f}, 1.0f, "Sound/BirdWings"},
}};
// clang-format on

}  // namespace animalgen
