#pragma once
// ShootingWind: the current wind, a plain record. The game controller rolls a new one for
// every round and keeps it; readers never change it. The wind never pushes along z.
#include <glm/vec3.hpp>

namespace farshot {

struct ShootingWind {
  glm::vec3 direction{0};  // unit length in world space, z = 0
  float intensity = 0;     // drawn from the level's wind range
};

}  // namespace farshot
