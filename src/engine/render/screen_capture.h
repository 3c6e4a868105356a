#pragma once
// The pixels of the last screenshot, kept for the frame it was taken in, so a report written
// in that frame can measure what the player sees (how well a text stands out from what is
// behind it). Rows bottom-up, as screen positions count. Main thread only.
#include <cstdint>

#include "engine/render/texture_data.h"

namespace eng {

class ScreenCapture {
 public:
  static void keep(TextureData pixels, std::uint64_t frame);
  // The capture of that frame, or null.
  static const TextureData* of(std::uint64_t frame);
  static void clear();
};

}  // namespace eng
