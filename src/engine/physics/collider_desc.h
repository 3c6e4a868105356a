#pragma once
// What a collider is, before it goes into a PhysicsWorld: its shape kind, the shape's
// dimensions in the owning object's local units, and the offset of its centre. The
// object's world matrix (given separately, scale included) places and scales it.
#include <compare>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

// A collider in one PhysicsWorld. Slot plus generation: an id kept after remove()
// never names the collider that later reuses the slot. Zero generation = no collider.
struct ColliderId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  bool valid() const { return generation != 0; }
  auto operator<=>(const ColliderId&) const = default;
};

enum class ColliderKind : std::uint8_t { Box, Sphere, Capsule, Mesh };

const char* colliderKindName(ColliderKind kind);

struct ColliderDesc {
  ColliderKind kind = ColliderKind::Box;
  glm::vec3 center{0.0f};              // local offset of the shape's centre (not used by meshes)
  glm::vec3 size{1.0f};                // box: full edge lengths
  float radius = 0.5f;                 // sphere, capsule
  float height = 2.0f;                 // capsule: end to end along local Y, caps included
  std::vector<glm::vec3> vertices;     // mesh, local coordinates
  std::vector<std::uint32_t> indices;  // mesh, three per triangle
  int layer = 0;
  bool enabled = true;
  std::uint64_t userData = 0;

  static ColliderDesc box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));
  static ColliderDesc sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
  static ColliderDesc capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f));
  static ColliderDesc mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
};

}  // namespace eng
