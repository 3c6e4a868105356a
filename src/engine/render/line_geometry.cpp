#include "engine/render/line_geometry.h"

#include <cmath>

namespace eng {
namespace {

glm::vec3 safeNormalize(glm::vec3 v, glm::vec3 fallback) {
  float len = glm::length(v);
  return len > 1e-8f ? v / len : fallback;
}

}  // namespace

void buildLineStrip(const std::vector<glm::vec3>& pts, const LineStyle& style, glm::vec3 camera,
                    MeshData& out) {
  out.clear();
  if (pts.size() < 2) return;
  size_t n = pts.size();
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
  float total = along.back();

  std::vector<glm::vec3> pos;
  std::vector<glm::vec3> normals;
  std::vector<Color> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> idx;
  pos.reserve(n * 2);
  glm::vec3 lastSide(0.0f, 1.0f, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 tangent = safeNormalize(pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0], {1, 0, 0});
    glm::vec3 toCamera = safeNormalize(camera - pts[i], {0, 0, -1});
    // Seen from the camera, tangent x toCamera points "up" across the line; a line aimed
    // straight at the camera keeps the previous side so the strip does not flip.
    glm::vec3 side = safeNormalize(glm::cross(tangent, toCamera), lastSide);
    // A repeated point keeps the previous edge, so the empty segment folds to nothing
    // instead of a twisted quad.
    if (i > 0 && glm::length(pts[i] - pts[i - 1]) < 1e-6f) side = lastSide;
    lastSide = side;
    float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    float half = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
    Color c = Color::lerp(style.startColor, style.endColor, t);
    pos.push_back(pts[i] + side * half);
    pos.push_back(pts[i] - side * half);
    normals.insert(normals.end(), 2, toCamera);
    colors.insert(colors.end(), 2, c);
    uvs.push_back({t, 1.0f});
    uvs.push_back({t, 0.0f});
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    uint32_t tl = 2 * i, bl = 2 * i + 1, tr = 2 * i + 2, br = 2 * i + 3;
    idx.insert(idx.end(), {tl, tr, br, tl, br, bl});
  }
  out.setPositions(std::move(pos));
  out.setNormals(std::move(normals));
  out.setColors(std::move(colors));
  out.setUvs(std::move(uvs));
  out.setIndices(std::move(idx));
}

}  // namespace eng
