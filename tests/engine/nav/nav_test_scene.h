#pragma once
// The level the nav tests walk: a 40 x 40 floor at y = 0 centred on the origin, with a
// wall 20 long, 3 high and 1 thick across x = -10..10 at z = 0. Going from z = -10 to
// z = +10 at x = 0 means walking round one of the wall's ends.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/nav_geometry.h"

namespace eng::test {

inline NavGeometry floorWithWall() {
  NavGeometry g;
  const glm::vec3 quad[] = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
  const std::uint32_t idx[] = {0, 2, 1, 0, 3, 2};
  g.addTriangles(quad, idx);
  g.addBox(glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.5f, 0)), glm::vec3(20, 3, 1));
  return g;
}

inline float pathLength(const std::vector<glm::vec3>& corners) {
  float len = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) len += glm::distance(corners[i - 1], corners[i]);
  return len;
}

}  // namespace eng::test
