#pragma once
// The model builder every generator draws with: parts (one material each) of triangles in the
// game's own space (+x right, +y up, +z forward, metres). Each shape orients its triangles from
// a point inside it, so a generator never thinks about winding; the glTF writer mirrors into
// glTF's right-handed space. Flat shapes give the faceted low-poly look; smooth ones are for
// round metal (barrels, scope tubes).
#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace artgen::models {

struct Material {
  std::string name;
  glm::vec3 color{1.0f};  // linear base colour
  float metallic = 0.0f;
  float roughness = 0.9f;
  bool doubleSided = false;
  float sway = 0.0f;  // > 0: bends with the wind (glTF extras "sway"); the vertices say how freely
};

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 color;  // multiplies the material's colour (the terrain's splat, foliage shading)
  float sway = 0.0f;  // how freely it bends with the wind: 0 at a trunk's foot, 1 at the tips
};

struct Part {
  Material material;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  bool hasVertexColor = false;
};

// Where a shape sits: a rotation then a translation, applied to its local points.
struct Place {
  glm::vec3 at{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  float scale = 1.0f;
  glm::vec3 point(glm::vec3 p) const { return at + rotation * (p * scale); }
  glm::vec3 dir(glm::vec3 d) const { return rotation * d; }
};

glm::quat yawPitchRoll(float yawDeg, float pitchDeg = 0.0f, float rollDeg = 0.0f);

class Model;

// Many copies of one small model, drawn by the game with one instanced draw per level and
// material: its levels of detail nearest first, each shown up to its reach (metres from the
// viewer; a copy beyond the last is not drawn).
struct Copies {
  std::string name;
  std::vector<std::shared_ptr<const Model>> levels;
  std::vector<float> reach;
  std::vector<Place> places;
};

class Model {
 public:
  // The part of that material, made on first use (parts keep their first-use order); the
  // reference stays valid while the model lives.
  Part& part(const Material& material);
  const std::deque<Part>& parts() const { return parts_; }
  std::size_t triangleCount() const;
  // Appends every part of another model placed by `place`, tinting its vertices; its copies
  // are baked in at their nearest level.
  void merge(const Model& other, const Place& place, glm::vec3 tint = glm::vec3(1.0f));
  // The copies of that name, made on first use with these levels.
  Copies& copies(const std::string& name, const std::vector<std::shared_ptr<const Model>>& levels,
                 const std::vector<float>& reach);
  const std::deque<Copies>& copies() const { return copies_; }

 private:
  std::deque<Part> parts_;  // a deque: a part handed out stays put as others are added
  std::deque<Copies> copies_;
};

// A flat triangle whose front faces away from `inside`.
void tri(Part& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec3 color = glm::vec3(1.0f));
// A flat quad (a b c d around its edge) whose front faces away from `inside`.
void quad(Part& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside,
          glm::vec3 color = glm::vec3(1.0f));
// Both faces of a thin sheet (flags, impostor cards, board faces seen from behind).
void sheet(Part& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color = glm::vec3(1.0f));

void box(Part& p, const Place& place, glm::vec3 size);
// A frustum from `a` to `b` (radii ra, rb), `sides` around; smooth sides for round metal.
void tube(Part& p, glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, bool smooth, bool caps = true);
// A faceted lump: a low sphere of radii `radii`, its points pushed out by noise (rocks, crowns).
void lump(Part& p, const Place& place, glm::vec3 radii, int rings, int segments, float roughness, uint32_t seed,
          glm::vec3 color = glm::vec3(1.0f), float shadeByHeight = 0.0f);
// A side profile (points in the z-y plane, star-shaped around their mean) extruded across x.
void extrude(Part& p, const Place& place, const std::vector<glm::vec2>& zy, float width);
// A smooth rounded bar through cross-sections along the local z axis of `place`: each a
// superellipse (power 2 round, higher squarer) of half width and half height about (0, y, z).
struct Section {
  float z, y, halfWidth, halfHeight;
};
void loft(Part& p, const Place& place, const std::vector<Section>& sections, float power = 3.0f, int segments = 20);
// A seven-segment digit string on the plane z = 0 facing -z, centred on `place`, `height` tall.
void digits(Part& p, const Place& place, const std::string& text, float height, float depth);

// Deterministic value in [0, 1) from integers (placement, variation).
float hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

// Sets how freely each vertex of a part bends: its height over `top`, squared, so a crown
// barely moves where it meets the trunk and most at the top.
void swayByHeight(Part& p, float top);

}  // namespace artgen::models
