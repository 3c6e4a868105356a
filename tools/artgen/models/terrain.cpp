/*
 * Turns a Ground description into the models of a place: height field, flat lane, mountain ring
 * and scattered growth. groundHeight is the common source of elevation: terrain samples it on a
 * grid, mountainRing takes its inner edge from it and scatter seats its copies outside the flat
 * area with it, so a change there moves them together. groundColor paints both the height field
 * and the lane. Placement and colour come from noise and hashes of positions, mostly mixed with
 * the ground's seed, and no state is carried from one call to the next.
 */
#include "models/terrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/noise.hpp>

#include "models/nature.h"
#include "models/palette.h"

namespace artgen::models {
namespace {

constexpr float kPi = 3.14159265358979f;

// Octaves of simplex noise, each at about twice the frequency and half the weight of the one
// before. Dividing by the summed weights keeps the result near -1 to 1 whatever the octave count,
// which must be at least 1 or this divides zero by zero.
float fbm(glm::vec2 p, int octaves, uint32_t seed) {
  const glm::vec2 shift(static_cast<float>(seed % 101) * 17.3f, static_cast<float>(seed % 53) * 29.1f);
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * glm::simplex(p + shift);
    norm += amp;
    p *= 2.03f;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Sharp crests and soft valleys.
float ridged(glm::vec2 p, int octaves, uint32_t seed) {
  // Noise crossing zero gives 1, the crest line; squaring pulls lower values down, so 0.5 becomes
  // 0.25 while a crest stays at 1.
  const float n = 1.0f - std::abs(fbm(p, octaves, seed));
  return n * n;
}

// Distance in x-z to the flat rectangle, zero inside it and on its edge. Range's far corner is
// (16, 150), so the point (19, 154) has dx = 3, dz = 4 and a distance of 5. The y components of
// FlatArea hold z.
float distanceOutside(const FlatArea& a, float x, float z) {
  const float dx = std::max({a.min.x - x, 0.0f, x - a.max.x});
  const float dz = std::max({a.min.y - z, 0.0f, z - a.max.y});
  return std::sqrt(dx * dx + dz * dz);
}

// Clamped ease from 0 to 1 with zero slope at both ends, so blends and hills start without a
// crease; callers may pass values outside that range.
float smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// `path`: the mown path from the bench, drawn only where the ground is fine enough to show it.
glm::vec3 groundColor(const Ground& g, glm::vec3 p, float slope, bool path = true) {
  const float patch = 0.5f + 0.5f * fbm(glm::vec2(p.x, p.z) * 0.015f, 3, g.seed + 7);
  const float fine = 0.5f + 0.5f * glm::simplex(glm::vec2(p.x, p.z) * 0.2f);
  const bool lane = path && distanceOutside(g.flat, p.x, p.z) < 0.5f;
  glm::vec3 c;
  if (g.biome == Biome::Green) {
    c = glm::mix(pal::grassDeep, pal::grass, patch);
    // The order matters, as each mix covers the ones before: steep rock wins over the height and
    // patch tints. At slope 0.9 the rock weight is smooth01(0.2 / 0.25), about 0.9, and from 0.95
    // on it is full.
    c = glm::mix(c, pal::grassDry, smooth01((p.y - 10.0f) / 25.0f) * 0.8f);
    c = glm::mix(c, pal::dirt, smooth01((slope - 0.45f) / 0.2f) * 0.7f);
    c = glm::mix(c, pal::rock, smooth01((slope - 0.7f) / 0.25f));
    // The mown path from the bench to the targets.
    if (lane && std::abs(p.x) < 1.3f) c = glm::mix(c, pal::dirt, 0.5f);
  } else {
    c = glm::mix(pal::sand, pal::brush, smooth01(patch * 1.4f - 0.5f) * 0.6f);
    c = glm::mix(c, pal::dustRed, smooth01((p.y - 6.0f) / 20.0f) * 0.7f);
    c = glm::mix(c, pal::sandstone, smooth01((slope - 0.4f) / 0.25f));
    if (lane && std::abs(p.x) < 1.3f) c = glm::mix(c, pal::dirt, 0.35f);
  }
  return c * (0.94f + 0.12f * fine);
}

}  // namespace

// The places are built on first use and live until the program ends, so callers may keep the
// reference. A name that matches none gets Range.
const Ground& ground(const std::string& name) {
  static const Ground range{"Range", Biome::Green, {{-16.0f, -12.0f}, {16.0f, 150.0f}}, 28.0f, 600.0f, 3};
  static const Ground meadow{"Meadow", Biome::Green, {{-78.0f, -8.0f}, {78.0f, 108.0f}}, 22.0f, 600.0f, 11};
  static const Ground canyon{"Canyon", Biome::Dry, {{-22.0f, -12.0f}, {22.0f, 90.0f}}, 34.0f, 600.0f, 23};
  // The open mountain meadow of the second hunting ground: wide and deep, under high ridges.
  static const Ground upland{"Upland", Biome::Green, {{-95.0f, -8.0f}, {95.0f, 150.0f}}, 44.0f, 600.0f, 31};
  if (name == "Meadow") return meadow;
  if (name == "Upland") return upland;
  if (name == "Canyon") return canyon;
  return range;
}

// The hills are scaled by rise, which goes from 0 at the flat area's edge to 1 at 60 m out. Inside
// the area that leaves exactly -0.02, just under lane's surface at 0, so the two do not flicker
// through each other.
float groundHeight(const Ground& g, float x, float z) {
  const float d = distanceOutside(g.flat, x, z);
  const float rise = smooth01(d / 60.0f);
  const glm::vec2 p(x, z);
  float h = g.hills * (0.55f * ridged(p * 0.006f, 4, g.seed) + 0.45f * (0.5f + 0.5f * fbm(p * 0.012f, 3, g.seed + 1)));
  // Farther out the land climbs toward the mountains.
  h += g.hills * 1.6f * smooth01((d - 150.0f) / 350.0f) * (0.6f + 0.4f * ridged(p * 0.003f, 3, g.seed + 2));
  if (g.biome == Biome::Dry) {
    // Mesas: terraced tops.
    const float step = 9.0f;
    // Below 0.7 of a 9 m step the height drops to the terrace floor; the last 0.3 climbs to the
    // next. A height of 14 gives t = 1.56 and falls to 9, while 16 gives t = 1.78 and ends near
    // 10.5.
    const float t = h / step;
    h = step * (std::floor(t) + smooth01((t - std::floor(t) - 0.7f) / 0.3f));
  }
  // A gentle roll even on the flat area's edges, none on it.
  return rise * h - 0.02f;
}

Model terrain(const Ground& g) {
  Model m;
  Part& part = m.part(mats::ground);
  const int n = 150;
  const float cell = 2.0f * g.extent / n;
  std::vector<glm::vec3> pts((n + 1) * (n + 1));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float x = -g.extent + i * cell, z = -g.extent + j * cell;
      pts[j * (n + 1) + i] = {x, groundHeight(g, x, z), z};
    }
  // Light and colour follow the land across facets (a normal and a colour per grid point,
  // shared by the facets that meet there), so the ground shows no seam at every fold; the
  // low-poly look stays in its outline against the sky.
  std::vector<glm::vec3> normals(pts.size());
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const glm::vec3 dx = pts[j * (n + 1) + std::min(i + 1, n)] - pts[j * (n + 1) + std::max(i - 1, 0)];
      const glm::vec3 dz = pts[std::min(j + 1, n) * (n + 1) + i] - pts[std::max(j - 1, 0) * (n + 1) + i];
      // dz comes before dx: with x and z growing along the grid this order makes y positive, and
      // the reverse would point the normals into the ground.
      normals[j * (n + 1) + i] = glm::normalize(glm::cross(dz, dx));
    }
  std::vector<glm::vec3> colours(pts.size());
  // Flat ground gives 0 and a 45 degree slope (1 - 0.707) * 2.2 = 0.64. The path is left out,
  // since 8 m cells are too coarse for it.
  for (std::size_t k = 0; k < pts.size(); ++k) colours[k] = groundColor(g, pts[k], (1.0f - normals[k].y) * 2.2f, false);
  // Finds the grid point a vertex came from by rounding its x and z, which works because the
  // facets' corners are grid points; rounding absorbs float error and the clamp keeps the index in
  // range.
  auto pointAt = [&](glm::vec3 p) {
    const int i = std::clamp(static_cast<int>(std::lround((p.x + g.extent) / cell)), 0, n);
    const int j = std::clamp(static_cast<int>(std::lround((p.z + g.extent) / cell)), 0, n);
    return static_cast<std::size_t>(j * (n + 1) + i);
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const glm::vec3 a = pts[j * (n + 1) + i], b = pts[j * (n + 1) + i + 1];
      const glm::vec3 c = pts[(j + 1) * (n + 1) + i + 1], d = pts[(j + 1) * (n + 1) + i];
      for (auto [p0, p1, p2] : {std::array<glm::vec3, 3>{a, b, c}, std::array<glm::vec3, 3>{a, c, d}}) {
        const glm::vec3 mid = (p0 + p1 + p2) / 3.0f;
        // Remembers where this facet's vertices begin, so that just those appended by tri get the
        // shared normal and colour; the grey passed to tri is overwritten.
        const std::size_t first = part.vertices.size();
        tri(part, p0, p1, p2, mid - glm::vec3(0, 1, 0), glm::vec3(0.5f));
        for (std::size_t v = first; v < part.vertices.size(); ++v) {
          const std::size_t k = pointAt(part.vertices[v].position);
          part.vertices[v].normal = normals[k];
          part.vertices[v].color = colours[k];
        }
      }
    }
  return m;
}

Model lane(const Ground& g) {
  Model m;
  Part& part = m.part(mats::ground);
  const FlatArea& a = g.flat;
  const float cellX = 2.0f, cellZ = 2.5f, y = 0.0f;
  const glm::vec3 below(0, -1, 0);
  for (float z = a.min.y; z < a.max.y - 1e-3f; z += cellZ)
    for (float x = a.min.x; x < a.max.x - 1e-3f; x += cellX) {
      const glm::vec3 mid(x + cellX * 0.5f, y, z + cellZ * 0.5f);
      glm::vec3 c = groundColor(g, mid, 0.0f);
      // Mown both ways from the bench: a lighter stripe every other 5 m.
      const bool light = static_cast<int>(std::floor(mid.z / 5.0f)) % 2 == 0;
      c *= light ? 1.08f : 0.95f;
      quad(part, {x, y, z}, {x + cellX, y, z}, {x + cellX, y, z + cellZ}, {x, y, z + cellZ}, mid + below, c);
    }
  const glm::vec3 chalk = g.biome == Biome::Green ? glm::vec3(0.78f, 0.8f, 0.74f) : glm::vec3(0.85f, 0.78f, 0.66f);
  // z must stay below the far edge, so Canyon's 90 m gets lines at 25, 50 and 75. They lie 0.01
  // above the lane to win the depth test against it.
  for (float z = 25.0f; z < a.max.y; z += 25.0f) {
    const float x0 = a.min.x + 1.0f, x1 = a.max.x - 1.0f, h = 0.15f, up = 0.01f;
    quad(part, {x0, up, z - h}, {x1, up, z - h}, {x1, up, z + h}, {x0, up, z + h}, {0, -1, z}, chalk);
  }
  return m;
}

Model mountainRing(const Ground& g) {
  Model m;
  Part& part = m.part(mats::stone);
  const int around = 120, rows = 5;
  const float inner = g.extent * 0.95f, outer = g.extent * 1.5f;
  auto point = [&](int i, int r) {
    // The remainder makes the last column reuse the first one's points exactly, so the ring closes
    // without a crack.
    const float a = 2 * kPi * (i % around) / around;
    const float t = static_cast<float>(r) / rows;
    const float radius = inner + (outer - inner) * t;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    // Sampling the noise on a circle brings it back to its starting value after a full turn;
    // sampling by angle would leave a cliff at the join.
    const float peak = ridged(dir * 3.0f + glm::vec2(t * 1.3f), 4, g.seed + 5);
    // Zero at both edges and highest past the middle: row 3 of 5 gets 0.95 * 0.84 = 0.8. Row 0
    // therefore has just its ground height, sunk 4 m to hide the joint with the height field.
    const float profile = std::sin(t * kPi) * (0.6f + 0.4f * t);
    const float h = (r == 0 ? groundHeight(g, dir.x * radius, dir.y * radius) - 4.0f : 0.0f) +
                    profile * (90.0f + 230.0f * peak);
    return glm::vec3(dir.x * radius, h, dir.y * radius);
  };
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < around; ++i) {
      const glm::vec3 a = point(i, r), b = point(i + 1, r), c = point(i + 1, r + 1), d = point(i, r + 1);
      for (auto [p0, p1, p2] : {std::array<glm::vec3, 3>{a, b, c}, std::array<glm::vec3, 3>{a, c, d}}) {
        const glm::vec3 mid = (p0 + p1 + p2) / 3.0f;
        const glm::vec3 nrm = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        const float slope = 1.0f - std::abs(nrm.y);
        // Dark rock with forest at its feet, so the snow caps stand out against it.
        glm::vec3 c0 = g.biome == Biome::Green
                           ? glm::mix(pal::rockDark * 0.85f, pal::pine, smooth01(1.0f - mid.y / 70.0f))
                           : glm::mix(pal::sandstone, pal::dustRed, smooth01(mid.y / 150.0f));
        if (g.biome == Biome::Green) c0 = glm::mix(c0, pal::snow, smooth01((mid.y - 215.0f + 40.0f * slope) / 30.0f));
        // Below the crest the far side is never seen: only faces toward the middle are kept.
        tri(part, p0, p1, p2, mid + glm::normalize(glm::vec3(mid.x, 0, mid.z)) * 5.0f - glm::vec3(0, 2, 0), c0);
      }
    }
  return m;
}

Model scatter(const Ground& g) {
  Model m;
  const float cell = 11.0f, reach = g.extent * 0.8f;
  const int n = static_cast<int>(reach / cell);
  // Rise over run from points 3 m apart, which is not the scale of groundColor's slope. The 0.55
  // limit below is about 29 degrees.
  auto slopeAt = [&](float x, float z) {
    const float e = 1.5f;
    const float dx = groundHeight(g, x + e, z) - groundHeight(g, x - e, z);
    const float dz = groundHeight(g, x, z + e) - groundHeight(g, x, z - e);
    return std::sqrt(dx * dx + dz * dz) / (2 * e);
  };
  // Built once: each variety in a few seeds, then placed as copies with a turn and a size; the
  // game picks each copy's level by its distance from the viewer.
  using Shared = std::shared_ptr<const Model>;
  auto shared = [](Model model) { return std::make_shared<const Model>(std::move(model)); };
  const Tree species[3] = {Tree::Pine, Tree::Oak, Tree::Birch};
  const char* speciesName[3] = {"Pine", "Oak", "Birch"};
  std::vector<Shared> trees[3][3];
  for (int s = 0; s < 3; ++s)
    for (int d = 0; d < 3; ++d)
      for (uint32_t seed = 1; seed <= 3; ++seed)
        trees[s][d].push_back(shared(tree(species[s], static_cast<Detail>(d), seed)));
  std::vector<Shared> bushes, dryBushes, grass, rocks[3], logs;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    bushes.push_back(shared(bush(seed)));
    Model dryBush;
    dryBush.merge(bush(seed), Place{}, glm::vec3(1.25f, 1.1f, 0.7f));
    dryBushes.push_back(shared(std::move(dryBush)));
    grass.push_back(shared(grassClump(seed)));
    logs.push_back(shared(fallenLog(seed)));
    for (int r = 0; r < 3; ++r) rocks[r].push_back(shared(rock(static_cast<RockSize>(r), seed)));
  }
  const char* rockName[3] = {"RockSmall", "RockMedium", "RockLarge"};
  const float rockReach[3] = {200.0f, 320.0f, 2000.0f};
  auto one = [&](const char* kind, uint32_t variant, const Shared& model, float reach) -> Copies& {
    return m.copies(std::string(kind) + "_" + std::to_string(variant + 1), {model}, {reach});
  };
  const bool dry = g.biome == Biome::Dry;
  for (int j = -n; j <= n; ++j)
    for (int i = -n; i <= n; ++i) {
      const auto ui = static_cast<uint32_t>(i + 1000), uj = static_cast<uint32_t>(j + 1000);
      const float x = (i + hash01(ui, uj, g.seed)) * cell, z = (j + hash01(uj, ui, g.seed + 1)) * cell;
      const float dist = std::sqrt(x * x + z * z);
      if (dist > reach) continue;
      const float outside = distanceOutside(g.flat, x, z);
      // Nothing stands in the line of fire or on the bench.
      if (outside < 4.0f) continue;
      const float y = groundHeight(g, x, z), slope = slopeAt(x, z);
      const float density = 0.5f + 0.5f * fbm(glm::vec2(x, z) * 0.01f, 3, g.seed + 9);
      const float roll = hash01(ui, uj, g.seed + 2), pick = hash01(ui, uj, g.seed + 3);
      const uint32_t variant = static_cast<uint32_t>(hash01(ui, uj, g.seed + 4) * 3) % 3;
      const Place place{{x, y - 0.05f, z}, yawPitchRoll(360.0f * hash01(ui, uj, g.seed + 5)),
                        0.8f + 0.45f * hash01(ui, uj, g.seed + 6)};
      if (slope > 0.55f) {
        if (roll < 0.35f) {
          const int r = pick < 0.6f ? 1 : 2;
          one(rockName[r], variant, rocks[r][variant], rockReach[r]).places.push_back(place);
        }
        continue;
      }
      // One roll is split into stacked bands. On green ground a density of 0.5 gives trees below
      // 0.26, bushes to 0.38, rocks to 0.42 and logs to 0.45. At 0.2 the chance is -0.13, which
      // shifts the bands down and leaves a near clearing. A roll that fails a band's height or
      // distance test falls through to the next.
      const float treeChance = dry ? 0.12f * density : (density - 0.3f) * 1.3f;
      if (roll < treeChance && y < 70.0f) {
        const int s = dry ? (pick < 0.7f ? 0 : 2) : y > 30.0f ? 0 : pick < 0.45f ? 0 : pick < 0.8f ? 1 : 2;
        m.copies(std::string(speciesName[s]) + "_" + std::to_string(variant + 1),
                 {trees[s][0][variant], trees[s][1][variant], trees[s][2][variant]}, {110.0f, 240.0f, 2000.0f})
            .places.push_back(place);
      } else if (roll < treeChance + 0.12f && dist < 200.0f) {
        one(dry ? "DryBush" : "Bush", variant, (dry ? dryBushes : bushes)[variant], 220.0f).places.push_back(place);
      } else if (roll < treeChance + 0.16f && dist < 260.0f) {
        const int r = pick < 0.7f ? 0 : 1;
        one(rockName[r], variant, rocks[r][variant], rockReach[r]).places.push_back(place);
      } else if (roll < treeChance + 0.19f && dist < 160.0f && !dry) {
        one("Log", variant, logs[variant], 180.0f).places.push_back(place);
      }
      // Grass tufts close by, where the eye can tell them.
      if (dist < 70.0f && !dry)
        for (int k = 0; k < 3; ++k) {
          const float gx = x + (hash01(ui, uj, 40 + k) - 0.5f) * cell, gz = z + (hash01(uj, ui, 50 + k) - 0.5f) * cell;
          if (distanceOutside(g.flat, gx, gz) < 1.0f && std::abs(gx) < 6.0f) continue;
          one("Grass", static_cast<uint32_t>(k % 3), grass[k % 3], 90.0f)
              .places.push_back(Place{{gx, groundHeight(g, gx, gz) - 0.02f, gz}, yawPitchRoll(97.0f * k), 1.0f});
        }
    }
  // Tufts on the flat ground itself, short enough never to hide a target or an animal, kept
  // off the path from the bench.
  if (!dry)
    for (float z = g.flat.min.y + 1.0f; z < std::min(g.flat.max.y, 80.0f); z += 4.0f)
      for (float x = g.flat.min.x + 1.0f; x < g.flat.max.x - 1.0f; x += 4.0f) {
        // x can start at -94, and converting a negative float to unsigned is undefined, so the
        // offset has to come first.
        const auto ux = static_cast<uint32_t>(x + 1000.0f), uz = static_cast<uint32_t>(z + 1000.0f);
        const float gx = x + 3.0f * hash01(ux, uz, 71), gz = z + 3.0f * hash01(uz, ux, 73);
        if (std::abs(gx) < 3.0f || hash01(ux, uz, 79) < 0.45f) continue;
        const uint32_t k = static_cast<uint32_t>(hash01(ux, uz, 83) * 3) % 3;
        one("Grass", k, grass[k], 90.0f)
            .places.push_back(Place{{gx, -0.02f, gz}, yawPitchRoll(360.0f * hash01(ux, uz, 89)), 0.7f + 0.4f * hash01(ux, uz, 97)});
      }
  return m;
}

}  // namespace artgen::models
