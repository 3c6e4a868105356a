/*
 * Builds trees, bushes, grass, rocks and logs out of tubes, lumps and flat cards, with numbers
 * hashed from a seed for the variety. A builder fetches its parts by material, adds shapes to them
 * and colours the vertices, since the shared plant and stone materials are white and leave the hue
 * to the vertex. Trees, bushes and grass then pass through `swaying`, which measures the finished
 * part and so has to come last. Each hash takes its own salt, so that one trait can change without
 * shifting another.
 */
#include "models/nature.h"

#include <algorithm>
#include <cmath>

#include "models/palette.h"

namespace artgen::models {
namespace {

constexpr float kPi = 3.14159265358979f;

// A flat silhouette seen from both sides: a fan over `outline` (points in the card's plane,
// x across, y up), the card turned `yaw` degrees about +y.
void card(Part& p, const std::vector<glm::vec2>& outline, float yaw, glm::vec3 color) {
  const glm::quat q = yawPitchRoll(yaw);
  // The fan starts from the mean of the outline's points, so the mean must see the whole edge; a
  // deeply notched outline would fold over itself.
  glm::vec2 mean(0);
  for (glm::vec2 o : outline) mean += o;
  mean /= static_cast<float>(outline.size());
  const glm::vec3 c = q * glm::vec3(mean, 0), n = q * glm::vec3(0, 0, 1);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec3 a = q * glm::vec3(outline[i], 0), b = q * glm::vec3(outline[(i + 1) % outline.size()], 0);
    // The same triangle goes in twice, with the inside point 0.1 behind the card and then 0.1 in
    // front, so `tri` turns one front each way. Bark and foliage are single-sided materials, and
    // one copy would vanish from behind.
    tri(p, c, a, b, c - n * 0.1f, color);
    tri(p, c, a, b, c + n * 0.1f, color);
  }
}

// Scales the brightness by a factor from 1 - amount up to 1 + amount, keeping the hue. With amount
// 0.08, a hash of 0.75 gives 1 + 0.08 * 0.5 = 1.04.
glm::vec3 vary(glm::vec3 color, uint32_t seed, uint32_t salt, float amount) {
  return color * (1.0f + amount * (hash01(seed, salt) * 2.0f - 1.0f));
}

Model pine(Detail d, uint32_t seed) {
  Model m;
  Part& bark = m.part(mats::barkMat);
  Part& leaves = m.part(mats::foliage);
  // Drawn before the detail is looked at, so the far card's tip and the near model's top cone end
  // at the same height, between 8 and 10 m.
  const float height = 8.0f + 2.0f * hash01(seed, 1);
  if (d == Detail::Far) {
    for (float yaw : {0.0f, 90.0f}) {
      card(bark, {{-0.18f, 0}, {0.18f, 0}, {0.12f, 1.6f}, {-0.12f, 1.6f}}, yaw, pal::bark);
      card(leaves, {{-2.0f, 1.2f}, {2.0f, 1.2f}, {0.0f, height}}, yaw, pal::pine);
    }
    return m;
  }
  const bool near = d == Detail::Near;
  tube(bark, {0, 0, 0}, {0, height * 0.7f, 0}, 0.24f, 0.1f, near ? 7 : 5, false, false);
  const int tiers = near ? 4 : 2;
  for (int t = 0; t < tiers; ++t) {
    const float f = static_cast<float>(t) / tiers;
    const float base = 1.3f + f * (height - 2.6f);
    // A cone is taller than the step between bases, so the tiers overlap and hide the trunk. For a
    // near tree of 9 m the bases are at 1.3, 2.9, 4.5 and 6.1 and a cone is 3.08 tall; the last
    // would reach 9.18 and is cut to 9.
    const float top = base + (height - 1.3f) / tiers * 1.6f;
    const float radius = 2.1f * (1.0f - 0.7f * f);
    const glm::vec3 tint = vary(pal::pine, seed, 10 + t, 0.08f) * (0.8f + 0.3f * f);
    // `tube` takes no colour, so the tier's tint is written afterwards, from this index on;
    // starting at 0 would repaint the tiers below.
    const std::size_t first = leaves.vertices.size();
    tube(leaves, {0, base, 0}, {0, std::min(top, height), 0}, radius, 0.0f, near ? 9 : 6, false, true);
    for (std::size_t i = first; i < leaves.vertices.size(); ++i) leaves.vertices[i].color = tint;
    leaves.hasVertexColor = true;
  }
  for (Vertex& v : bark.vertices) v.color = pal::bark;
  bark.hasVertexColor = true;
  return m;
}

Model oak(Detail d, uint32_t seed) {
  Model m;
  Part& bark = m.part(mats::barkMat);
  Part& leaves = m.part(mats::foliage);
  if (d == Detail::Far) {
    for (float yaw : {0.0f, 90.0f}) {
      card(bark, {{-0.3f, 0}, {0.3f, 0}, {0.2f, 3.0f}, {-0.2f, 3.0f}}, yaw, pal::bark);
      std::vector<glm::vec2> crown;
      for (int i = 0; i < 9; ++i) {
        const float a = 2 * kPi * i / 9;
        crown.push_back({3.0f * std::cos(a), 5.0f + 2.4f * std::sin(a)});
      }
      card(leaves, crown, yaw, pal::oak);
    }
    return m;
  }
  const bool near = d == Detail::Near;
  tube(bark, {0, 0, 0}, {0, 3.6f, 0}, 0.36f, 0.22f, near ? 7 : 5, false, false);
  if (near) {
    tube(bark, {0, 2.8f, 0}, {1.3f, 4.2f, 0.3f}, 0.14f, 0.06f, 5, false, false);
    tube(bark, {0, 3.0f, 0}, {-1.1f, 4.4f, -0.5f}, 0.13f, 0.06f, 5, false, false);
  }
  for (Vertex& v : bark.vertices) v.color = pal::bark;
  bark.hasVertexColor = true;
  const int lumps = near ? 5 : 2;
  for (int i = 0; i < lumps; ++i) {
    // The jitter is at most half a slot, so neighbours keep their order round the trunk: with five
    // lumps, lump 1 lands between 72 and 108 degrees.
    const float a = 2 * kPi * (i + hash01(seed, 20 + i) * 0.5f) / lumps;
    const float r = i == 0 ? 0.0f : 1.4f;
    const glm::vec3 at = i == 0 || !near ? glm::vec3(0, 5.2f + (near ? 0.3f : 0.0f) * i, 0)
                                         : glm::vec3(r * std::cos(a), 4.6f + 0.6f * hash01(seed, 30 + i), r * std::sin(a));
    const glm::vec3 radii = near ? glm::vec3(1.9f, 1.6f, 1.9f) * (i == 0 ? 1.2f : 0.9f) : glm::vec3(2.8f, 2.3f, 2.8f);
    lump(leaves, Place{at}, radii, near ? 4 : 3, near ? 7 : 5, 0.25f, seed * 7 + i, vary(pal::oak, seed, 40 + i, 0.1f),
         0.25f);
  }
  return m;
}

Model birch(Detail d, uint32_t seed) {
  Model m;
  Part& bark = m.part(mats::barkMat);
  Part& leaves = m.part(mats::foliage);
  // Sideways shift of the trunk's top, within 0.3 m either way at 8 m up.
  const float lean = (hash01(seed, 2) - 0.5f) * 0.6f;
  if (d == Detail::Far) {
    for (float yaw : {0.0f, 90.0f}) {
      card(bark, {{-0.12f, 0}, {0.12f, 0}, {0.08f, 3.5f}, {-0.08f, 3.5f}}, yaw, pal::birchBark);
      card(leaves, {{-1.2f, 3.0f}, {1.4f, 4.0f}, {1.0f, 7.5f}, {0.0f, 9.0f}, {-1.1f, 7.0f}}, yaw, pal::birch);
    }
    return m;
  }
  const bool near = d == Detail::Near;
  tube(bark, {0, 0, 0}, {lean, 8.0f, 0}, 0.15f, 0.06f, near ? 6 : 4, false, false);
  for (Vertex& v : bark.vertices) v.color = pal::birchBark;
  bark.hasVertexColor = true;
  const int lumps = near ? 3 : 1;
  for (int i = 0; i < lumps; ++i) {
    const float y = near ? 4.2f + 1.6f * i : 6.0f;
    const glm::vec3 radii = near ? glm::vec3(1.3f - 0.25f * i, 1.5f, 1.3f - 0.25f * i) : glm::vec3(1.4f, 3.0f, 1.4f);
    // The crown follows the leaning trunk: at height y its axis has moved by lean * y / 8, so a
    // lean of 0.24 puts the lump at 5.8 m about 0.17 m across, before a jitter of up to 0.15.
    lump(leaves, Place{{lean * y / 8.0f + 0.3f * (hash01(seed, 50 + i) - 0.5f), y, 0}}, radii, near ? 4 : 3,
         near ? 6 : 5, 0.3f, seed * 11 + i, vary(pal::birch, seed, 60 + i, 0.1f), 0.3f);
  }
  return m;
}

// The leaves bend with the wind, the more the higher they are.
Model swaying(Model m, const Material& leaves) {
  Part& p = m.part(leaves);
  // Sway is relative to the part's own highest vertex: with a top of 9 m, a leaf at 4.5 m gets 0.5
  // squared, 0.25. The material must be the one the leaves were drawn with, or `part` would make a
  // new, empty part.
  float top = 0;
  for (const Vertex& v : p.vertices) top = std::max(top, v.position.y);
  swayByHeight(p, top);
  return m;
}

}  // namespace

// Birch is the default case, so a species added to the enum needs its own case or it comes out as
// a birch.
Model tree(Tree species, Detail detail, uint32_t seed) {
  switch (species) {
    case Tree::Pine: return swaying(pine(detail, seed), mats::foliage);
    case Tree::Oak: return swaying(oak(detail, seed), mats::foliage);
    default: return swaying(birch(detail, seed), mats::foliage);
  }
}

Model bush(uint32_t seed) {
  Model m;
  Part& leaves = m.part(mats::foliage);
  for (int i = 0; i < 3; ++i) {
    const float a = 2 * kPi * (i / 3.0f + hash01(seed, i));
    const glm::vec3 at(0.45f * std::cos(a), 0.45f, 0.45f * std::sin(a));
    // The smallest lump is 0.56 m wide to a side and sits 0.45 m off the axis, so the three
    // overlap at the middle wherever their angles fall.
    lump(leaves, Place{at}, glm::vec3(0.7f, 0.55f, 0.7f) * (0.8f + 0.4f * hash01(seed, 10 + i)), 3, 6, 0.3f,
         seed * 13 + i, vary(pal::grassDeep, seed, 20 + i, 0.12f), 0.3f);
  }
  return swaying(std::move(m), mats::foliage);
}

Model grassClump(uint32_t seed) {
  Model m;
  Part& blades = m.part(mats::card);
  for (int i = 0; i < 9; ++i) {
    const float a = 2 * kPi * (i / 9.0f + 0.3f * hash01(seed, i));
    const float r = 0.12f + 0.15f * hash01(seed, 20 + i), h = 0.35f + 0.3f * hash01(seed, 40 + i);
    const glm::vec3 root(r * std::cos(a), 0, r * std::sin(a));
    const glm::vec3 side(-std::sin(a) * 0.05f, 0, std::cos(a) * 0.05f);
    // The tip lies 1.8 times as far out as the root, which makes the blades lean away from the
    // clump's centre.
    const glm::vec3 tip = root * 1.8f + glm::vec3(0, h, 0);
    const glm::vec3 color = glm::mix(pal::grass, pal::grassDry, hash01(seed, 60 + i));
    tri(blades, root - side, root + side, tip, root - glm::vec3(std::cos(a), 0, std::sin(a)), color);
    tri(blades, root - side, root + side, tip, root + glm::vec3(std::cos(a), 0, std::sin(a)), color);
  }
  return swaying(std::move(m), mats::card);
}

Model rock(RockSize size, uint32_t seed) {
  Model m;
  // Half-width in metres before variation; the half-height is 0.7 of it, so a medium rock has 1.1
  // and 0.77.
  const float r = size == RockSize::Small ? 0.35f : size == RockSize::Medium ? 1.1f : 3.2f;
  const int rings = size == RockSize::Small ? 3 : size == RockSize::Medium ? 4 : 5;
  const glm::vec3 radii(r * (1.0f + 0.3f * hash01(seed, 1)), r * 0.7f, r * (0.8f + 0.3f * hash01(seed, 2)));
  // Sunk a fifth into the ground so it sits rather than rests.
  lump(m.part(mats::stone), Place{{0, radii.y * 0.8f, 0}}, radii, rings, rings * 2 + 1, 0.35f, seed * 17 + rings,
       glm::mix(pal::rock, pal::rockDark, hash01(seed, 3)), 0.2f);
  return m;
}

Model fallenLog(uint32_t seed) {
  Model m;
  Part& bark = m.part(mats::barkMat);
  const float len = 3.0f + 1.5f * hash01(seed, 1);
  tube(bark, {-len / 2, 0.25f, 0}, {len / 2, 0.22f, 0.1f}, 0.26f, 0.2f, 8, false, true);
  // Both ends are placed as fractions of the length, so the branch's root stays buried in the
  // trunk however long the log is.
  tube(bark, {len * 0.15f, 0.3f, 0.1f}, {len * 0.3f, 0.75f, 0.5f}, 0.08f, 0.03f, 5, false, true);
  // The trunk's cut ends are told by normals that point nearly along x. The branch's end cap leans
  // too far from x to pass 0.9 and keeps the bark colour.
  for (Vertex& v : bark.vertices)
    v.color = std::abs(v.normal.x) > 0.9f ? glm::mix(pal::bark, pal::dirt, 0.7f) : pal::bark * 0.9f;
  bark.hasVertexColor = true;
  return m;
}

}  // namespace artgen::models
