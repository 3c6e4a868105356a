/*
 * Fills images pixel by pixel from a formula. Each generator computes a blend weight or picks a
 * colour from the pixel's position, and the noisy ones also depend on the seed. Loops use the size
 * of the created image, not the arguments, because TextureData raises sizes below 1.
 */
#include "engine/render/texture_generators.h"

#include <algorithm>
#include <cmath>

#include "engine/render/seeded_random.h"

namespace eng::texgen {
namespace {

// Samples at pixel centres: a size of 4 gives 0.125, 0.375, 0.625 and 0.875.
float coord(int i, int size) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(size); }

}  // namespace

TextureData noise(int width, int height, uint32_t seed, Color a, Color b, float scale, int octaves) {
  TextureData t(width, height);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      float n = fractalNoise2(coord(x, t.width()) * scale, coord(y, t.height()) * scale, seed, octaves);
      t.setPixel(x, y, Color::lerp(a, b, n));
    }
  return t;
}

TextureData checker(int width, int height, int cellSize, Color a, Color b) {
  TextureData t(width, height);
  // Keeps the divisions below from dividing by zero.
  cellSize = std::max(cellSize, 1);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) t.setPixel(x, y, ((x / cellSize + y / cellSize) % 2 == 0) ? a : b);
  return t;
}

TextureData woodRings(int width, int height, uint32_t seed, Color light, Color dark, float rings) {
  TextureData t(width, height);
  SeededRandom rng(seed);
  // The pith sits off-centre so planks cut from the same image do not all look alike.
  float cx = rng.range(0.3f, 0.7f), cy = rng.range(-0.6f, -0.2f);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      float u = coord(x, t.width()), v = coord(y, t.height());
      // The noise changes four times faster along v than along u, which stretches the grain along
      // u.
      float grain = fractalNoise2(u * 6.0f, v * 24.0f, seed, 3) - 0.5f;
      float r = std::hypot(u - cx, v - cy) * rings + grain * 1.5f;
      // One unit of r is one full sine cycle, mapped to 0..1. Cubing then pulls a middling 0.5
      // down to 0.125, close to light.
      float band = 0.5f + 0.5f * std::sin(r * 6.2831853f);
      // Late wood is a thin dark line; most of a ring is light.
      float k = std::pow(band, 3.0f);
      t.setPixel(x, y, Color::lerp(light, dark, k));
    }
  return t;
}

TextureData gradient(int width, int height, Color from, Color to, bool vertical) {
  TextureData t(width, height);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      // Dividing by size - 1 makes the first and last pixels hit both end colours exactly: five
      // rows give 0, 0.25, 0.5, 0.75 and 1. A single row or column takes `from`.
      float k = vertical
                    ? (t.height() > 1 ? static_cast<float>(y) / static_cast<float>(t.height() - 1) : 0.0f)
                    : (t.width() > 1 ? static_cast<float>(x) / static_cast<float>(t.width() - 1) : 0.0f);
      t.setPixel(x, y, Color::lerp(from, to, k));
    }
  return t;
}

}  // namespace eng::texgen
