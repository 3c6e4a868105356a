/*
 * Produces repeatable numbers from two shared 64-bit words: seed fills them through splitmix, each
 * draw advances them, and the float and int mappings scale one draw to the asked range.
 */
#include "engine/core/random.h"

#include <utility>

namespace eng {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::seed(std::uint64_t s) {
  seed_ = s;
  std::uint64_t x = s;
  state_[0] = splitmix(x);
  state_[1] = splitmix(x);
}

std::uint64_t Random::nextBits() {  // xorshift128+
  std::uint64_t s1 = state_[0];
  const std::uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state_[1] + s0;
}

float Random::value() {
  // 24 bits over 2^24 - 1 so that both 0 and 1 are reachable.
  const auto bits = static_cast<std::uint32_t>(nextBits() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float a, float b) {
  if (a > b) std::swap(a, b);
  const float v = a + (b - a) * value();
  // Rounding can lift the sum just past b.
  return v > b ? b : v;
}

int Random::range(int a, int b) {
  // An empty range consumes no draw, so the sequence stays where it was.
  if (b <= a) return a;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // The high half of the 128-bit product lies in 0..span-1: for range(1, 7) a draw of 2^63 gives
  // 3, hence 4.
  const auto pick = static_cast<std::uint64_t>((static_cast<unsigned __int128>(nextBits()) * span) >> 64);
  return static_cast<int>(a + static_cast<std::int64_t>(pick));
}

}  // namespace eng
