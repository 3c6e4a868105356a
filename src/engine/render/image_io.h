#pragma once
// PNG files to and from TextureData (SDL2_image). Files are top-down; TextureData is
// bottom-up, so both directions flip. Failures log one line naming the file and the cause.
#include <optional>
#include <string>

#include "engine/render/texture_data.h"

namespace eng {

std::optional<TextureData> loadImage(const std::string& path);
bool savePng(const TextureData& image, const std::string& path);

}  // namespace eng
