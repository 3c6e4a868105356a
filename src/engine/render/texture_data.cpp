/*
 * Stores an image as one row-major array of RGBA8 pixels. Reads and writes treat coordinates
 * outside the image differently: reads clamp to the edge, writes are dropped.
 */
#include "engine/render/texture_data.h"

#include <algorithm>
#include <cstddef>

namespace eng {

static_assert(sizeof(Rgba8) == 4, "pixels are uploaded as tightly packed RGBA8");

// width_ and height_ are declared before pixels_, so the array is sized from the raised values.
TextureData::TextureData(int width, int height, Color fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), toRgba8(fill)) {}

Rgba8 TextureData::pixel(int x, int y) const {
  // With no pixels the upper clamp bound would be -1, which std::clamp does not allow.
  if (pixels_.empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // In an image 4 wide, (2, 1) is index 6.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color TextureData::color(int x, int y) const {
  Rgba8 p = pixel(x, y);
  return Color::fromRgba8(p.r, p.g, p.b, p.a);
}

void TextureData::setPixel(int x, int y, Rgba8 p) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = p;
}

void TextureData::setPixel(int x, int y, Color c) { setPixel(x, y, toRgba8(c)); }

void TextureData::fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), toRgba8(c)); }

// Row y lands in row height - 1 - y: of three rows, 0 and 2 swap and 1 stays.
TextureData TextureData::flippedVertically() const {
  TextureData out = *this;
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                out.pixels_.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_);
  return out;
}

}  // namespace eng
