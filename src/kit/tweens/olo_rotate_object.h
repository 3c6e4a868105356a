#pragma once
// Olo_RotateObject: spins its object at a constant rate on the scaled game clock, so it
// stops with the game's pause. Placed by scene data.
#include <glm/glm.hpp>

#include "engine/core/transform.h"

namespace farshot {

class Olo_RotateObject : public eng::Component {
 public:
  eng::Space space = eng::Space::Self;  // Self: about its own axes; World: about the world's
  glm::vec3 rotateSpeed{0, 0, 0};       // degrees per second about x, y, z

  void update() override;
};

}  // namespace farshot
