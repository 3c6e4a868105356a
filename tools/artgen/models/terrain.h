#pragma once
// The ground of each place: a height field kept flat where the game plays (the range lane,
// the hunting meadow, the battle line), rising into ridges and valleys around it, with a far
// ring of mountains; ground colours blended by height, slope and a patch noise into the
// vertex colours. The scatter puts trees, bushes, grass, rocks and logs on it by rules.
#include <string>

#include "models/mesh.h"

namespace artgen::models {

enum class Biome { Green, Dry };

struct FlatArea {
  glm::vec2 min, max;  // x-z rectangle held at height 0
};

struct Ground {
  std::string name;
  Biome biome = Biome::Green;
  FlatArea flat;
  float hills = 26.0f;   // height of the hills beside the flat area
  float extent = 600.0f; // half size of the height field
  uint32_t seed = 1;
};

// The shipped places: "Range", "Meadow", "Canyon", "Upland".
const Ground& ground(const std::string& name);

float groundHeight(const Ground& g, float x, float z);
Model terrain(const Ground& g);
Model mountainRing(const Ground& g);
// The flat area's own ground, finer than the height field and laid just over it: mown stripes
// every 5 m and a chalk line across every 25 m, so distance can be read off the ground.
Model lane(const Ground& g);
// Everything that grows or lies on the ground, as copies of a few varieties (trees with their
// lighter levels and far cards), so the game culls each copy and picks its detail by distance.
Model scatter(const Ground& g);

}  // namespace artgen::models
