/*
 * Makes repeatable random numbers and smooth 2D noise. SeededRandom steps one 64-bit state per
 * draw, so results depend on the order of calls. The noise keeps no state: hash3 gives each grid
 * point a value, valueNoise2 blends the four around a position, and fractalNoise2 layers that.
 */
#include "engine/render/seeded_random.h"

#include <cmath>

namespace eng {
namespace {

uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float lattice(int32_t x, int32_t y, uint32_t seed) {
  // The top 24 bits fit a float exactly, so the result spans 0 to 1 with both ends possible.
  return static_cast<float>(hash3(x, y, seed) >> 8) / 16777215.0f;
}

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a crease; 0.25 gives
// 0.15625.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

uint32_t SeededRandom::nextU32() {
  // SplitMix64: tiny, fast and well mixed; the high half is returned.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float SeededRandom::range(float a, float b) {
  // 24 bits over [0, 2^24 - 1] so that both ends can come out.
  float t = static_cast<float>(nextU32() >> 8) / 16777215.0f;
  return a + (b - a) * t;
}

int SeededRandom::rangeInt(int a, int b) {
  // Keeps the modulo below from dividing by zero. Nothing is drawn here, so the sequence does not
  // advance.
  if (b <= a) return a;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  return a + static_cast<int>(nextU32() % span);
}

float valueNoise2(float x, float y, uint32_t seed) {
  // Rounding down keeps the fraction in range for negative input: -0.25 lies in cell -1 at 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  float tx = smooth(x - fx), ty = smooth(y - fy);
  float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float fractalNoise2(float x, float y, uint32_t seed, int octaves) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f, freq = 1.0f;
  if (octaves < 1) octaves = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += valueNoise2(x * freq, y * freq, seed + static_cast<uint32_t>(o) * 1013u) * weight;
    total += weight;
    weight *= 0.5f;
    freq *= 2.0f;
  }
  // Two octaves weigh 1 + 0.5, so dividing by 1.5 brings the sum back to the range of one.
  return sum / total;
}

}  // namespace eng
