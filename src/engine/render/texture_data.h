#pragma once
// RGBA8 pixels on the CPU. Rows run bottom-up (row 0 is v = 0, the bottom), matching
// texture coordinates and the engine's pixel origin; PNG files are top-down and the
// image I/O flips on the way in and out.
#include <cstdint>
#include <vector>

#include "engine/render/color.h"

namespace eng {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba8, Rgba8) = default;
};

class TextureData {
 public:
  TextureData() = default;
  // A size below 1 is raised to 1 so that every texture can be sampled.
  TextureData(int width, int height, Color fill = Color::clear());

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  // Out-of-range coordinates are clamped to the edge.
  Rgba8 pixel(int x, int y) const;
  Color color(int x, int y) const;
  void setPixel(int x, int y, Rgba8 p);
  void setPixel(int x, int y, Color c);
  void fill(Color c);

  const std::vector<Rgba8>& pixels() const { return pixels_; }
  std::vector<Rgba8>& pixels() { return pixels_; }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

  // The same image with rows in the opposite order (bottom-up <-> top-down).
  TextureData flippedVertically() const;

  static Rgba8 toRgba8(Color c) {
    return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace eng
