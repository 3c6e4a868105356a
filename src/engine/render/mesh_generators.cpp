#include "engine/render/mesh_generators.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/render/seeded_random.h"

namespace eng::meshgen {
namespace {

struct Builder {
  std::vector<glm::vec3> p, n;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> idx;

  uint32_t vertex(glm::vec3 pos, glm::vec3 normal, glm::vec2 t) {
    p.push_back(pos);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<uint32_t>(p.size() - 1);
  }
  // Clockwise a, b, c as seen from the front; degenerate triangles (poles, apex) are dropped.
  void tri(uint32_t a, uint32_t b, uint32_t c) {
    if (glm::length(glm::cross(p[b] - p[a], p[c] - p[a])) < 1e-10f) return;
    idx.insert(idx.end(), {a, b, c});
  }
  // Corners clockwise from the top-left as seen from the front.
  void quad(uint32_t tl, uint32_t tr, uint32_t br, uint32_t bl) {
    tri(tl, tr, br);
    tri(tl, br, bl);
  }
  MeshData finish(const char* name) {
    MeshData m;
    m.setName(name);
    std::vector<Color> colors(p.size(), Color::white());
    m.setPositions(std::move(p));
    m.setNormals(std::move(n));
    m.setColors(std::move(colors));
    m.setUvs(std::move(uv));
    m.setIndices(std::move(idx));
    return m;
  }
};

// One point of a profile revolved about +y: ring radius, height, and the outward normal
// in the (radial, y) plane.
struct ProfilePoint {
  float radius, y, normalRadial, normalY;
};

// Revolves the profile (bottom to top). Column i runs with the angle, which moves to the
// right for a viewer outside, so quads come out clockwise as (i, j+1), (i+1, j+1), (i+1, j), (i, j).
void revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<uint32_t>(b.p.size());
  auto rows = static_cast<uint32_t>(profile.size());
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(segments);
    float phi = u * glm::two_pi<float>();
    float c = std::cos(phi), s = std::sin(phi);
    for (uint32_t j = 0; j < rows; ++j) {
      const auto& q = profile[j];
      float v = rows > 1 ? static_cast<float>(j) / static_cast<float>(rows - 1) : 0.0f;
      glm::vec3 normal = glm::normalize(glm::vec3(c * q.normalRadial, q.normalY, s * q.normalRadial));
      b.vertex({c * q.radius, q.y, s * q.radius}, normal, {u, v});
    }
  }
  auto at = [&](int i, uint32_t j) { return base + static_cast<uint32_t>(i) * rows + j; };
  for (int i = 0; i < segments; ++i)
    for (uint32_t j = 0; j + 1 < rows; ++j) b.quad(at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), at(i, j));
}

// A flat disc at height y facing up (+y) or down.
void cap(Builder& b, float radius, float y, bool up, int segments) {
  glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
  uint32_t centre = b.vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  auto first = static_cast<uint32_t>(b.p.size());
  for (int i = 0; i <= segments; ++i) {
    float phi = static_cast<float>(i) / static_cast<float>(segments) * glm::two_pi<float>();
    float c = std::cos(phi), s = std::sin(phi);
    b.vertex({c * radius, y, s * radius}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  // Seen from above the angle turns counter-clockwise, from below clockwise.
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    if (up)
      b.tri(centre, first + i + 1, first + i);
    else
      b.tri(centre, first + i, first + i + 1);
  }
}

// A grid in x-z facing +y: column i runs along +x (right seen from above), row j along +z (up).
void grid(Builder& b, glm::vec2 size, int cells, float (*height)(const void*, float, float),
          const void* ctx) {
  auto base = static_cast<uint32_t>(b.p.size());
  auto side = static_cast<uint32_t>(cells + 1);
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(cells),
            v = static_cast<float>(j) / static_cast<float>(cells);
      float x = (u - 0.5f) * size.x, z = (v - 0.5f) * size.y;
      float y = height ? height(ctx, x, z) : 0.0f;
      b.vertex({x, y, z}, {0.0f, 1.0f, 0.0f}, {u, v});
    }
  }
  auto at = [&](uint32_t i, uint32_t j) { return base + j * side + i; };
  for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i)
      b.quad(at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), at(i, j));
}

}  // namespace

MeshData box(glm::vec3 size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  struct Face {
    glm::vec3 normal, up;
  };
  const Face faces[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                        {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
  for (const auto& f : faces) {
    // The viewer looks along -normal; in a left-handed frame right = up x forward.
    glm::vec3 right = glm::cross(f.up, -f.normal);
    glm::vec3 c = f.normal * h, r = right * h, u = f.up * h;
    uint32_t tl = b.vertex(c - r + u, f.normal, {0, 1});
    uint32_t tr = b.vertex(c + r + u, f.normal, {1, 1});
    uint32_t br = b.vertex(c + r - u, f.normal, {1, 0});
    uint32_t bl = b.vertex(c - r - u, f.normal, {0, 0});
    b.quad(tl, tr, br, bl);
  }
  return b.finish("Box");
}

MeshData sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int j = 0; j <= rings; ++j) {
    float theta = static_cast<float>(j) / static_cast<float>(rings) * glm::pi<float>();
    // Exact zeros at the poles: sin(pi) in floats is not 0 and would leave slivers there.
    float s = (j == 0 || j == rings) ? 0.0f : std::sin(theta), c = -std::cos(theta);
    profile.push_back({radius * s, radius * c, s, c});
  }
  Builder b;
  revolve(b, profile, segments);
  return b.finish("Sphere");
}

MeshData cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  float h = height * 0.5f;
  Builder b;
  revolve(b, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
  cap(b, radius, h, true, segments);
  cap(b, radius, -h, false, segments);
  return b.finish("Cylinder");
}

MeshData cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  float h = height * 0.5f;
  glm::vec2 n = glm::normalize(glm::vec2(height, radius));
  Builder b;
  revolve(b, {{radius, -h, n.x, n.y}, {0.0f, h, n.x, n.y}}, segments);
  cap(b, radius, -h, false, segments);
  return b.finish("Cone");
}

MeshData capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  float straight = std::max(0.0f, height * 0.5f - radius);
  std::vector<ProfilePoint> profile;
  for (int j = 0; j <= capRings; ++j) {
    float theta = static_cast<float>(j) / static_cast<float>(capRings) * glm::half_pi<float>();
    float s = j == 0 ? 0.0f : std::sin(theta), c = -std::cos(theta);
    profile.push_back({radius * s, -straight + radius * c, s, c});
  }
  // Without a straight part the two equators coincide; the shared ring is not repeated.
  for (int j = straight > 0.0f ? 0 : 1; j <= capRings; ++j) {
    float theta =
        glm::half_pi<float>() + static_cast<float>(j) / static_cast<float>(capRings) * glm::half_pi<float>();
    float s = j == capRings ? 0.0f : std::sin(theta), c = -std::cos(theta);
    profile.push_back({radius * s, straight + radius * c, s, c});
  }
  Builder b;
  revolve(b, profile, segments);
  return b.finish("Capsule");
}

MeshData plane(glm::vec2 size, int subdivisions) {
  Builder b;
  grid(b, size, std::max(subdivisions, 1), nullptr, nullptr);
  return b.finish("Plane");
}

float terrainHeight(const TerrainParams& t, float x, float z) {
  float u = (t.size.x > 0.0f ? x / t.size.x : 0.0f) + 0.5f;
  float v = (t.size.y > 0.0f ? z / t.size.y : 0.0f) + 0.5f;
  return t.height * fractalNoise2(u * t.featureScale, v * t.featureScale, t.seed, t.octaves);
}

MeshData terrain(const TerrainParams& t) {
  Builder b;
  auto height = [](const void* ctx, float x, float z) {
    return terrainHeight(*static_cast<const TerrainParams*>(ctx), x, z);
  };
  grid(b, t.size, std::clamp(t.resolution, 1, 1024), height, &t);
  MeshData m = b.finish("Terrain");
  m.recalculateNormals();
  return m;
}

}  // namespace eng::meshgen
