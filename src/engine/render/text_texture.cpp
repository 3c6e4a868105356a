/*
 * Bakes text into an image on the CPU. The text is laid out first, which also settles the image
 * size, then each glyph's coverage is copied from the face's atlas page into the image's alpha.
 */
#include "engine/render/text_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font_face.h"
#include "engine/render/texture.h"

namespace eng {

TextureData renderTextTexture(FontFace& face, std::string_view utf8, const TextSettings& settings,
                              Color color) {
  TextSettings s = settings;
  TextLayout layout = layoutText(utf8, face, s);
  int w =
      s.size.x > 0.0f ? static_cast<int>(std::ceil(s.size.x)) : static_cast<int>(std::ceil(layout.extent.x));
  int h =
      s.size.y > 0.0f ? static_cast<int>(std::ceil(s.size.y)) : static_cast<int>(std::ceil(layout.extent.y));
  // The max with 1 matters because a size of 0 would again mean "no limit" to layoutText.
  if (s.size.x <= 0.0f || s.size.y <= 0.0f) {
    // Auto-sized: lay out again in the measured box so alignment works inside it.
    s.size = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    layout = layoutText(utf8, face, s);
  }
  // The transparent background carries the ink's colour, so filtered glyph edges do not blend
  // towards another one.
  TextureData image(w, h, Color(color.r, color.g, color.b, 0.0f));
  Rgba8 ink = TextureData::toRgba8(color);
  for (const auto& g : layout.glyphs) {
    const AtlasGlyph& a = face.atlasGlyph(g.codepoint, g.info.face);
    if (a.page < 0) continue;
    const TextureData& page = face.atlas().page(a.page)->data();
    // Turns the UV corner back into a texel index; rounding guards against a product just below
    // the whole number.
    int px0 = static_cast<int>(std::lround(a.uv.u0 * static_cast<float>(page.width())));
    int py0 = static_cast<int>(std::lround(a.uv.v0 * static_cast<float>(page.height())));
    int ox = static_cast<int>(g.pen.x + a.left), oy = static_cast<int>(g.pen.y + a.bottom);
    for (int y = 0; y < static_cast<int>(a.height); ++y)
      for (int x = 0; x < static_cast<int>(a.width); ++x) {
        int tx = ox + x, ty = oy + y;
        if (tx < 0 || ty < 0 || tx >= image.width() || ty >= image.height()) continue;
        uint8_t cover = page.pixel(px0 + x, py0 + y).a;
        Rgba8 cur = image.pixel(tx, ty);
        // Glyph boxes can overlap, so the stronger alpha wins and a later box cannot erase its
        // neighbour. Coverage 128 with ink alpha 128 gives 64.
        auto alpha = static_cast<uint8_t>(std::max<int>(cur.a, cover * ink.a / 255));
        image.setPixel(tx, ty, Rgba8{ink.r, ink.g, ink.b, alpha});
      }
  }
  return image;
}

}  // namespace eng
