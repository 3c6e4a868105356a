#pragma once
// A small seeded generator and value noise for procedural content (meshes, textures,
// particles). Owned by whoever generates; the same seed gives the same content on every
// run and machine, which the screenshot tests and replays rely on.
#include <cstdint>

namespace eng {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed = 1) : state_(seed) {}

  uint32_t nextU32();
  // Uniform in [a, b], both ends included.
  float range(float a, float b);
  // Uniform in [a, b); returns a when b <= a.
  int rangeInt(int a, int b);
  float unit() { return range(0.0f, 1.0f); }

 private:
  uint64_t state_;
};

// Smooth value noise in about 0..1 on a unit lattice; the seed picks the lattice values.
float valueNoise2(float x, float y, uint32_t seed);
// Sum of octaves of value noise, each at twice the frequency and half the weight; 0..1.
float fractalNoise2(float x, float y, uint32_t seed, int octaves);

}  // namespace eng
