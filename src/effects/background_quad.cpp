/*
 * Sizes a camera's view at a distance and builds a quad from such a half size.
 */
#include "effects/background_quad.h"

#include <cmath>

namespace farshot {

glm::vec2 viewHalfExtents(const eng::CameraMath& view, float distance) {
  const eng::CameraParams& p = view.params();
  // The field of view is the full vertical angle in degrees, hence the half: 60 degrees at
  // distance 10 gives 10 * tan(30) = about 5.77.
  const float halfHeight =
      p.orthographic ? p.orthographicSize : distance * std::tan(glm::radians(p.fieldOfView) * 0.5f);
  return {halfHeight * view.aspect(), halfHeight};
}

eng::MeshData makeBackgroundQuad(glm::vec2 half) {
  eng::MeshData mesh;
  mesh.setName("BackgroundQuad");
  mesh.setPositions({{-half.x, half.y, 0}, {half.x, half.y, 0}, {-half.x, -half.y, 0}, {half.x, -half.y, 0}});
  mesh.setIndices({0, 1, 2, 2, 1, 3});
  mesh.setUvs({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
  return mesh;
}

}  // namespace farshot
