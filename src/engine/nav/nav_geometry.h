#pragma once
// NavGeometry: the world-space triangle soup a navigation mesh is built from. The scene's
// nav build step gathers it from the static meshes and colliders marked for navigation;
// tests and tools fill it by hand. Each triangle carries an area: a walkable area index
// (0..15, the bit of an area mask; walkable only where its slope allows, whichever way
// the triangle faces) or kNavNotWalkable (solid, never walked on: walls, rocks).
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace eng {

inline constexpr std::uint8_t kNavDefaultArea = 0;
inline constexpr std::uint8_t kNavMaxArea = 15;
inline constexpr std::uint8_t kNavNotWalkable = 0xFF;

class NavGeometry {
 public:
  // Appends triangles (three indices each) after transforming the vertices by `world`.
  // Out-of-range indices drop their triangle; a bad area becomes kNavNotWalkable; both log.
  void addTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                    std::uint8_t area = kNavDefaultArea, const glm::mat4& world = glm::mat4(1.0f));
  // A closed box of `size` around local `center`, placed by `world`.
  void addBox(const glm::mat4& world, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f),
              std::uint8_t area = kNavNotWalkable);

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<std::uint8_t>& triangleAreas() const { return areas_; }
  std::size_t triangleCount() const { return areas_.size(); }
  bool empty() const { return areas_.empty(); }

  // Digest of everything a build reads (cache key part).
  std::uint64_t hash() const;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint8_t> areas_;
};

}  // namespace eng
