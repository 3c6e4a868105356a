#pragma once
// The geometry of a screen-filling background: the half size of what a camera sees at a
// distance, and the quad that spans it. Plain functions, no scene: GameBackgroundRenderer
// uses them, tests check them against the camera's own projection.
#include <glm/glm.hpp>

#include "engine/render/camera_math.h"
#include "engine/render/mesh_data.h"

namespace farshot {

// Half width and half height of the view rectangle `distance` units along the camera's
// forward axis; an orthographic view has the same size at every distance.
glm::vec2 viewHalfExtents(const eng::CameraMath& view, float distance);

// Four vertices in this order: upper left (-w, h), upper right (w, h), lower left (-w, -h),
// lower right (w, -h), all at z = 0; triangles (0, 1, 2) and (2, 1, 3), which wind clockwise
// seen from -z, so a camera looking along +z sees the front; uvs (0,1) (1,1) (0,0) (1,0), so
// the picture stands upright.
eng::MeshData makeBackgroundQuad(glm::vec2 halfExtents);

}  // namespace farshot
