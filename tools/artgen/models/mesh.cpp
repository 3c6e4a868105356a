/*
 * Builds triangle geometry by appending vertices and indices to a part. Callers need not care
 * about winding: each shape passes a point on its inner side, and tri or indexedTri swaps two
 * corners when a face would look towards it. Flat shapes go through tri, which gives every
 * triangle its own three vertices, while smooth tubes and lofts place vertices first and index
 * them afterwards. The model files parts by material name and copies by group name, and merging
 * bakes another model, its copies included, into those parts.
 */
#include "models/mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/noise.hpp>

namespace artgen::models {
namespace {

constexpr float kPi = 3.14159265358979f;

// The flag goes up at the first colour that isn't white; vertices added earlier simply carry
// white.
uint32_t addVertex(Part& p, glm::vec3 pos, glm::vec3 n, glm::vec3 color) {
  p.vertices.push_back({pos, n, color});
  if (color != glm::vec3(1.0f)) p.hasVertexColor = true;
  return static_cast<uint32_t>(p.vertices.size() - 1);
}

// Indexed triangle facing away from `inside` (smooth shapes share their vertices).
void indexedTri(Part& p, uint32_t a, uint32_t b, uint32_t c, glm::vec3 inside) {
  const glm::vec3 pa = p.vertices[a].position, pb = p.vertices[b].position, pc = p.vertices[c].position;
  const glm::vec3 n = glm::cross(pb - pa, pc - pa);
  // The sign tells whether the face looks away from the inner point. Unlike tri, a triangle
  // without area is kept here, which happens at the tip of a smooth cone.
  if (glm::dot(n, (pa + pb + pc) / 3.0f - inside) < 0.0f) std::swap(b, c);
  p.indices.insert(p.indices.end(), {a, b, c});
}

}  // namespace

glm::quat yawPitchRoll(float yawDeg, float pitchDeg, float rollDeg) {
  // The game's order: roll, then pitch, then yaw.
  return glm::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(pitchDeg), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(rollDeg), glm::vec3(0, 0, 1));
}

// Only the name is compared. When it is already known, the rest of the given material is ignored
// and the first caller's settings stand.
Part& Model::part(const Material& material) {
  for (Part& p : parts_)
    if (p.material.name == material.name) return p;
  parts_.push_back(Part{material, {}, {}, false});
  return parts_.back();
}

std::size_t Model::triangleCount() const {
  std::size_t n = 0;
  for (const Part& p : parts_) n += p.indices.size() / 3;
  // Copies count at their nearest level: 500 places of a 200-triangle model add 100,000.
  for (const Copies& c : copies_)
    if (!c.levels.empty()) n += c.levels.front()->triangleCount() * c.places.size();
  return n;
}

// For a known name the levels and reach passed in are ignored and the existing group is returned.
// A new group starts without places, which the caller adds through the reference.
Copies& Model::copies(const std::string& name, const std::vector<std::shared_ptr<const Model>>& levels,
                      const std::vector<float>& reach) {
  for (Copies& c : copies_)
    if (c.name == name) return c;
  copies_.push_back({name, levels, reach, {}});
  return copies_.back();
}

void Model::merge(const Model& other, const Place& place, glm::vec3 tint) {
  for (const Part& src : other.parts()) {
    Part& dst = part(src.material);
    // Source indices start at zero, so they shift by what the part already holds: with 24 vertices
    // there, index 3 becomes 27.
    const auto base = static_cast<uint32_t>(dst.vertices.size());
    for (const Vertex& v : src.vertices)
      dst.vertices.push_back({place.point(v.position), glm::normalize(place.dir(v.normal)), v.color * tint, v.sway});
    for (uint32_t i : src.indices) dst.indices.push_back(base + i);
    dst.hasVertexColor = dst.hasVertexColor || src.hasVertexColor || tint != glm::vec3(1.0f);
  }
  // Copies become real geometry at their nearest level. The recursion carries a combined place,
  // the copy's own turn and scale applied first and the outer one after, so nested copies land
  // correctly too.
  for (const Copies& c : other.copies_)
    if (!c.levels.empty())
      for (const Place& at : c.places)
        merge(*c.levels.front(), Place{place.point(at.at), place.rotation * at.rotation, place.scale * at.scale}, tint);
}

void tri(Part& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec3 color) {
  glm::vec3 n = glm::cross(b - a, c - a);
  // The squared length of the cross product is the square of twice the area. Stopping here also
  // keeps the normalize below from dividing by zero.
  if (glm::dot(n, n) < 1e-16f) return;  // degenerate: nothing to see
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
    std::swap(b, c);
    n = -n;
  }
  n = glm::normalize(n);
  const uint32_t i = addVertex(p, a, n, color);
  addVertex(p, b, n, color);
  addVertex(p, c, n, color);
  p.indices.insert(p.indices.end(), {i, i + 1, i + 2});
}

// Corners must run around the edge, since the split is along a to c. Each half is oriented by
// itself, so the inner point has to lie behind both.
void quad(Part& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside, glm::vec3 color) {
  tri(p, a, b, c, inside, color);
  tri(p, a, c, d, inside, color);
}

// Two faces back to back, each with its own normal so both sides are lit properly. The inner point
// sits one unit behind the middle for the first and one unit in front for the second. The first
// three corners must not lie on one line, as the normal comes from them.
void sheet(Part& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color) {
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const glm::vec3 mid = (a + b + c + d) * 0.25f;
  quad(p, a, b, c, d, mid - n, color);
  quad(p, a, b, c, d, mid + n, color);
}

void box(Part& p, const Place& place, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  // Arguments are corner signs: with size (2, 4, 6), P(1, -1, 1) is (1, -2, 3) before the place is
  // applied.
  auto P = [&](float x, float y, float z) { return place.point({x * h.x, y * h.y, z * h.z}); };
  const glm::vec3 c = place.point(glm::vec3(0));
  quad(p, P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1), c);
  quad(p, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), c);
  quad(p, P(-1, -1, -1), P(-1, 1, -1), P(-1, 1, 1), P(-1, -1, 1), c);
  quad(p, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), c);
  quad(p, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), c);
  quad(p, P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1), c);
}

// Runs from a with radius ra to b with radius rb; a radius of zero makes a cone. Ends that
// coincide, or fewer than three sides, add nothing.
void tube(Part& p, glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, bool smooth, bool caps) {
  const glm::vec3 axis = b - a;
  const float len = glm::length(axis);
  if (len < 1e-6f || sides < 3) return;
  const glm::vec3 w = axis / len;
  // A cross product with a parallel vector is zero, so a nearly vertical axis takes x as its
  // helper instead of y.
  const glm::vec3 helper = std::abs(w.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, w));
  const glm::vec3 v = glm::cross(w, u);
  auto ring = [&](float t) { return std::cos(t) * u + std::sin(t) * v; };
  const glm::vec3 mid = (a + b) * 0.5f;
  // Tilts the normals towards the narrow end: radii 2 and 1 over a length of 4 give 0.25 along the
  // axis, and equal radii give none.
  const float slope = (ra - rb) / len;
  for (int s = 0; s < sides; ++s) {
    const float t0 = 2 * kPi * s / sides, t1 = 2 * kPi * (s + 1) / sides;
    const glm::vec3 a0 = a + ring(t0) * ra, a1 = a + ring(t1) * ra;
    const glm::vec3 b0 = b + ring(t0) * rb, b1 = b + ring(t1) * rb;
    if (smooth) {
      // Neighbouring strips compute the same normal on their shared edge, so the tube shades as
      // one round surface although each strip adds its own vertices.
      const glm::vec3 n0 = glm::normalize(ring(t0) + w * slope), n1 = glm::normalize(ring(t1) + w * slope);
      const uint32_t i0 = addVertex(p, a0, n0, glm::vec3(1)), i1 = addVertex(p, a1, n1, glm::vec3(1));
      const uint32_t i2 = addVertex(p, b1, n1, glm::vec3(1)), i3 = addVertex(p, b0, n0, glm::vec3(1));
      indexedTri(p, i0, i1, i2, mid);
      indexedTri(p, i0, i2, i3, mid);
    } else {
      quad(p, a0, a1, b1, b0, mid);
    }
    if (caps) {
      // An end with zero radius is already closed by the sides and needs no cap.
      if (ra > 0) tri(p, a, a0, a1, mid);
      if (rb > 0) tri(p, b, b0, b1, mid);
    }
  }
}

// A sphere of flat facets, stretched by the radii and dented by noise, with rings counted from the
// top pole down. Facets are turned away from the centre, so roughness must stay small enough that
// the surface doesn't pass through it.
void lump(Part& p, const Place& place, glm::vec3 radii, int rings, int segments, float roughness, uint32_t seed,
          glm::vec3 color, float shadeByHeight) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  // The seed only moves the spot where the noise is sampled, so equal seeds give equal lumps.
  const glm::vec3 offset(static_cast<float>(seed % 97) * 1.37f, static_cast<float>(seed % 89) * 2.11f,
                         static_cast<float>(seed % 83) * 0.73f);
  auto point = [&](int r, int s) {
    const float th = kPi * r / rings;
    // The modulo makes the last column repeat the first exactly, so the seam closes. Odd rings are
    // turned by half a segment: with 8 segments, columns are 45 degrees apart and odd rings start
    // at 22.5.
    const float ph = 2 * kPi * (s % segments) / segments + (r % 2) * kPi / segments;
    glm::vec3 d(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
    const float n = glm::simplex(d * 1.7f + offset);
    return d * radii * (1.0f + roughness * n);
  };
  const glm::vec3 c = place.point(glm::vec3(0));
  auto shade = [&](glm::vec3 a, glm::vec3 b, glm::vec3 cc) {
    // Height is measured before placing, so rotation doesn't move the shading. Without roughness,
    // a shadeByHeight of 0.2 runs from about 0.8 at the bottom to 1.2 at the top. The floor avoids
    // dividing by a zero radius.
    const float y = ((a.y + b.y + cc.y) / 3.0f) / std::max(radii.y, 1e-4f);
    return color * (1.0f + shadeByHeight * y);
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 a = point(r, s), b = point(r, s + 1), d = point(r + 1, s), e = point(r + 1, s + 1);
      // At the top pole a and b coincide, and at the bottom d and e do, so the half of the cell
      // that would collapse is left out.
      if (r > 0) tri(p, place.point(a), place.point(b), place.point(e), c, shade(a, b, e));
      if (r < rings - 1) tri(p, place.point(a), place.point(e), place.point(d), c, shade(a, e, d));
    }
}

// Profile points are (z, y) pairs, and the width spreads evenly to both sides along x. Walls and
// end faces are built around the mean of the points, so the profile must be one whose every edge
// is visible from there. Either direction round the profile works.
void extrude(Part& p, const Place& place, const std::vector<glm::vec2>& zy, float width) {
  if (zy.size() < 3) return;
  glm::vec2 mean(0);
  for (glm::vec2 q : zy) mean += q;
  mean /= static_cast<float>(zy.size());
  const float h = width * 0.5f;
  auto P = [&](glm::vec2 q, float x) { return place.point({x, q.y, q.x}); };
  for (std::size_t i = 0; i < zy.size(); ++i) {
    const glm::vec2 q0 = zy[i], q1 = zy[(i + 1) % zy.size()];
    // Each wall faces away from the profile's middle at that edge's height.
    const glm::vec3 inside = P(mean, 0);
    quad(p, P(q0, -h), P(q1, -h), P(q1, h), P(q0, h), inside);
    tri(p, P(mean, -h), P(q0, -h), P(q1, -h), P(mean, 0));
    tri(p, P(mean, h), P(q0, h), P(q1, h), P(mean, 0));
  }
}

// Skins a row of cross-sections along z. Sections should come in rising z, because the end caps
// take the first to face -z and the last to face +z.
void loft(Part& p, const Place& place, const std::vector<Section>& sections, float power, int segments) {
  if (sections.size() < 2 || segments < 3) return;
  auto ring = [&](const Section& s, int k) {
    const float a = 2 * kPi * k / segments;
    const float c = std::cos(a), sn = std::sin(a);
    // A power of 2 gives an ellipse, and higher values push the corners out: at 45 degrees with
    // power 4, a half width of 10 reaches 8.4 instead of 7.1. The power is taken of the absolute
    // value and the sign put back after, as a negative base has no real result here.
    const float e = 2.0f / power;
    const float x = s.halfWidth * std::copysign(std::pow(std::abs(c), e), c);
    const float y = s.halfHeight * std::copysign(std::pow(std::abs(sn), e), sn);
    return place.point({x, s.y + y, s.z});
  };
  const auto first = static_cast<uint32_t>(p.vertices.size());
  const auto n = static_cast<uint32_t>(segments);
  // Normals start at zero because they serve as sums for the smoothing pass below.
  for (const Section& s : sections)
    for (int k = 0; k < segments; ++k) addVertex(p, ring(s, k), glm::vec3(0), glm::vec3(1));
  const std::size_t firstIndex = p.indices.size();
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const glm::vec3 inside = place.point({0, (sections[i].y + sections[i + 1].y) * 0.5f,
                                          (sections[i].z + sections[i + 1].z) * 0.5f});
    for (uint32_t k = 0; k < n; ++k) {
      // Section i owns n vertices from first + i * n, and the modulo closes the ring: with 12
      // segments in section 1, the last pair is first + 23 and first + 12.
      const uint32_t a = first + static_cast<uint32_t>(i) * n + k, b = first + static_cast<uint32_t>(i) * n + (k + 1) % n;
      indexedTri(p, a, b, b + n, inside);
      indexedTri(p, a, b + n, a + n, inside);
    }
  }
  // Smooth: each shared corner takes the mean of the faces around it.
  for (std::size_t t = firstIndex; t + 2 < p.indices.size(); t += 3) {
    Vertex &va = p.vertices[p.indices[t]], &vb = p.vertices[p.indices[t + 1]], &vc = p.vertices[p.indices[t + 2]];
    // Left unnormalized, so larger faces weigh more. indexedTri has already fixed the winding, so
    // the sum points outwards.
    const glm::vec3 fn = glm::cross(vb.position - va.position, vc.position - va.position);
    va.normal += fn;
    vb.normal += fn;
    vc.normal += fn;
  }
  // Runs before the caps are added, since it covers everything up to the end of the part and the
  // caps bring finished flat normals. A corner whose sum is zero gets the place's up direction
  // rather than a division by zero.
  for (std::size_t v = first; v < p.vertices.size(); ++v) {
    glm::vec3& nrm = p.vertices[v].normal;
    nrm = glm::length(nrm) > 0 ? glm::normalize(nrm) : place.dir({0, 1, 0});
  }
  // Flat ends.
  for (const std::size_t end : {std::size_t{0}, sections.size() - 1}) {
    const Section& s = sections[end];
    const glm::vec3 centre = place.point({0, s.y, s.z});
    // A point just inside the body turns the cap outwards.
    const glm::vec3 inside = place.point({0, s.y, s.z + (end == 0 ? 0.01f : -0.01f)});
    for (int k = 0; k < segments; ++k) tri(p, centre, ring(s, k), ring(s, k + 1), inside);
  }
}

// Characters other than digits draw nothing but still take up a cell, so they act as spaces.
void digits(Part& p, const Place& place, const std::string& text, float height, float depth) {
  // Segments a..g of a seven-segment face on a 1 x 2 cell, y up.
  static const char* kSegments[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg",
                                      "abcdfg"};
  const float cell = height * 0.5f, stroke = height * 0.13f, gap = cell * 0.45f;
  // No gap follows the last cell, which keeps the text centred. With height 2, a cell is 1 and a
  // gap 0.45, so two digits span 2.45 and start at -1.225 and 0.225.
  const float total = static_cast<float>(text.size()) * (cell + gap) - gap;
  float x0 = -total * 0.5f;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      for (const char* s = kSegments[ch - '0']; *s; ++s) {
        glm::vec3 at, size;
        const float w = cell, hh = height * 0.5f;
        switch (*s) {
          case 'a': at = {w / 2, height, 0}; size = {w, stroke, depth}; break;
          case 'g': at = {w / 2, hh, 0}; size = {w, stroke, depth}; break;
          case 'd': at = {w / 2, 0, 0}; size = {w, stroke, depth}; break;
          case 'b': at = {w, hh * 1.5f, 0}; size = {stroke, hh, depth}; break;
          case 'c': at = {w, hh * 0.5f, 0}; size = {stroke, hh, depth}; break;
          case 'f': at = {0, hh * 1.5f, 0}; size = {stroke, hh, depth}; break;
          default: at = {0, hh * 0.5f, 0}; size = {stroke, hh, depth}; break;  // 'e'
        }
        // Bars reach past their cell so that they overlap at the corners: with height 2 the stroke
        // is 0.26, level bars are 1.26 long and upright ones 1.13.
        const bool across = *s == 'a' || *s == 'g' || *s == 'd';
        if (across) size = {w + stroke, stroke, depth};
        else size = {stroke, hh + stroke * 0.5f, depth};
        // Seen from -z (the shooter's side) +x is the reader's right.
        Place seg = place;
        // Centres the text vertically on the place and puts the back of each bar on its z = 0
        // plane, with the depth standing out towards -z. Rotation and scale come from the copied
        // place.
        seg.at = place.point({x0 + at.x, at.y - hh, -depth * 0.5f});
        box(p, seg, size);
      }
    }
    x0 += cell + gap;
  }
}

// Call it once the part's geometry is complete, as only vertices present now are set. The square
// keeps the lower part stiff: with top 4, a vertex at height 2 gets 0.25. Heights below zero give
// 0 and those above the top give 1.
void swayByHeight(Part& p, float top) {
  for (Vertex& v : p.vertices) {
    const float t = std::clamp(v.position.y / std::max(top, 1e-3f), 0.0f, 1.0f);
    v.sway = t * t;
  }
  // Without the flag the writer would leave out the colour stream whose alpha holds the sway.
  p.hasVertexColor = true;
}

// Keeps no state, so the same three numbers give the same value on each call; unsigned overflow
// wraps by definition.
float hash01(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
  // never reached.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

}  // namespace artgen::models
