/*
 * Holds a single capture in file-level state: keep replaces it, and of lends a pointer to it that
 * the next keep or clear makes stale.
 */
#include "engine/render/screen_capture.h"

#include <utility>

namespace eng {
namespace {

TextureData gPixels;
std::uint64_t gFrame = ~0ull;

}  // namespace

void ScreenCapture::keep(TextureData pixels, std::uint64_t frame) {
  gPixels = std::move(pixels);
  gFrame = frame;
}

const TextureData* ScreenCapture::of(std::uint64_t frame) {
  return frame == gFrame && !gPixels.empty() ? &gPixels : nullptr;
}

void ScreenCapture::clear() {
  gPixels = TextureData();
  gFrame = ~0ull;
}

}  // namespace eng
