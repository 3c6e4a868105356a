#pragma once
// Text drawn into an image on the CPU (labels baked into textures, digit atlases). The
// image is settings.size when given, else just large enough for the text; the ink is
// `color` with the glyph coverage in alpha, the rest transparent.
#include <string_view>

#include "engine/render/text_layout.h"
#include "engine/render/texture_data.h"

namespace eng {

class FontFace;

TextureData renderTextTexture(FontFace& face, std::string_view utf8, const TextSettings& settings,
                              Color color = Color::white());

}  // namespace eng
