#pragma once
// ContentHash: a 64-bit FNV-1a-style digest over bytes, for cache keys and file checksums.
// Not cryptographic: it catches changed input and damaged files, not forgeries.
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace eng {

class ContentHash {
 public:
  void add(const void* data, std::size_t size);
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void add(const T& value) { add(&value, sizeof(T)); }
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void addSpan(std::span<const T> values) {
    add(values.size());
    add(values.data(), values.size_bytes());
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

std::uint64_t contentHash(const void* data, std::size_t size);

}  // namespace eng
