#pragma once
// A polyline with width turned into a strip that faces the camera; the line renderer
// rebuilds it when its points or the camera move. Two vertices per point (the upper one
// first), u runs 0..1 along the length, v is 1 on the upper edge and 0 on the lower.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/mesh_data.h"

namespace eng {

struct LineStyle {
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
};

// Fewer than two points give an empty mesh. Repeated points are allowed.
void buildLineStrip(const std::vector<glm::vec3>& points, const LineStyle& style, glm::vec3 cameraPosition,
                    MeshData& out);

}  // namespace eng
