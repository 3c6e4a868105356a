/*
 * Collects triangles in world space as three parallel stores: vertices, indices in threes, and one
 * area per triangle. Boxes go through the same path as loose triangles, so addTriangles is where
 * input is checked. The hash covers the stores in the order they were filled.
 */
#include "engine/nav/nav_geometry.h"

#include "engine/core/log.h"
#include "engine/nav/content_hash.h"

namespace eng {

void NavGeometry::addTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                               std::uint8_t area, const glm::mat4& world) {
  if (area > kNavMaxArea && area != kNavNotWalkable) {
    log::error("nav geometry: area ", int(area), " is outside 0..", int(kNavMaxArea),
               "; marked not walkable");
    area = kNavNotWalkable;
  }
  // Indices count from 0 in each call, so they are moved past the vertices already stored: with 8
  // there, index 2 becomes 10.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const glm::vec3& v : vertices) vertices_.push_back(glm::vec3(world * glm::vec4(v, 1.0f)));
  // Starts with the leftover of an incomplete triangle: 7 indices make two triangles and drop 1.
  std::size_t dropped = indices.size() % 3;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Checked before the base is added, as a bad index could otherwise land on a vertex from
    // another call.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
      dropped += 3;
      continue;
    }
    indices_.insert(indices_.end(), {base + a, base + b, base + c});
    areas_.push_back(area);
  }
  if (dropped > 0)
    log::error("nav geometry: dropped ", dropped, " of ", indices.size(),
               " indices (out of range or an incomplete triangle)");
}

void NavGeometry::addBox(const glm::mat4& world, glm::vec3 size, glm::vec3 center, std::uint8_t area) {
  const glm::vec3 h = size * 0.5f;
  glm::vec3 v[8];
  // The bits of i choose the side on x, y and z: corner 5 (binary 101) is at +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    v[i] = center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  // Outward-facing under the engine's convention: cross(b - a, c - a) points out.
  static const std::uint32_t kIdx[36] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                         2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  addTriangles(v, kIdx, area, world);
}

// addSpan puts each length before its data, so values cannot shift between arrays unnoticed.
// Adding the same triangles in another order gives another digest.
std::uint64_t NavGeometry::hash() const {
  ContentHash h;
  h.addSpan(std::span<const glm::vec3>(vertices_));
  h.addSpan(std::span<const std::uint32_t>(indices_));
  h.addSpan(std::span<const std::uint8_t>(areas_));
  return h.value();
}

}  // namespace eng
