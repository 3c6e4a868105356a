#include "engine/nav/content_hash.h"

#include <cstring>

namespace eng {
namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;

// FNV-1a's step taken eight bytes at a time (a level's geometry is megabytes), with a
// fold of the high half so every input bit reaches the low bits.
std::uint64_t step(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * kPrime;
  return h ^ (h >> 32);
}

}  // namespace

void ContentHash::add(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = h_;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = step(h, w);
  }
  for (; i < size; ++i) h = step(h, p[i]);
  h_ = step(h, size);
}

std::uint64_t contentHash(const void* data, std::size_t size) {
  ContentHash h;
  h.add(data, size);
  return h.value();
}

}  // namespace eng
