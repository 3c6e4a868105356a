#pragma once
// Procedural meshes: the primitives and a seeded heightmap terrain. Every result has
// positions, unit normals, white colours and uvs; front faces wind clockwise seen from
// outside. Shapes are centred on the origin with their axis along +y; the plane and the
// terrain lie in x-z facing +y. Counts below are clamped to sane minimums.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace eng::meshgen {

MeshData box(glm::vec3 size = glm::vec3(1.0f));
MeshData sphere(float radius = 0.5f, int segments = 24, int rings = 16);
MeshData cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshData cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// height is the whole length, hemispheres included; it is at least 2 * radius.
MeshData capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
MeshData plane(glm::vec2 size = glm::vec2(10.0f), int subdivisions = 1);

struct TerrainParams {
  glm::vec2 size{100.0f, 100.0f};  // x by z, centred on the origin
  int resolution = 64;             // quads along each side
  float height = 10.0f;            // peak height; the ground spans 0..height
  float featureScale = 3.0f;       // noise cells across the terrain
  int octaves = 4;
  uint32_t seed = 1;
};
MeshData terrain(const TerrainParams& params);
// The terrain's surface height at (x, z), matching the mesh at its vertices.
float terrainHeight(const TerrainParams& params, float x, float z);

}  // namespace eng::meshgen
