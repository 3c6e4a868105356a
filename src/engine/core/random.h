#pragma once
// The one seedable generator (`--seed`). Our own mapping from bits to ranges, so a seed
// gives the same sequence on every standard library.
#include <cstdint>

namespace eng {

class Random {
 public:
  static void seed(std::uint64_t seed);
  static std::uint64_t seedValue() { return seed_; }
  // Uniform in [a, b], both ends included. a > b is answered as if swapped.
  static float range(float a, float b);
  // Uniform in [a, b), b excluded; answers a when b <= a.
  static int range(int a, int b);
  // Uniform in [0, 1].
  static float value();
  static std::uint64_t nextBits();

 private:
  static inline std::uint64_t seed_ = 0x5eed;
  static inline std::uint64_t state_[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};
};

}  // namespace eng
