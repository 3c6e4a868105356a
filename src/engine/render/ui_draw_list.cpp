/*
 * Builds the quads of the UI overlay. Text becomes one textured quad per glyph, cut from the atlas
 * page that holds it.
 */
#include "engine/render/ui_draw_list.h"

#include "engine/render/font_face.h"
#include "engine/render/texture.h"

namespace eng {

UiQuad UiQuad::rect(glm::vec2 min, glm::vec2 max, Color color, std::shared_ptr<const Texture> texture,
                    UvRect uv) {
  UiQuad q;
  // Corners and UVs must run in the same order, or the image would appear flipped or twisted.
  q.corners = {glm::vec2(min.x, min.y), glm::vec2(max.x, min.y), glm::vec2(max.x, max.y),
               glm::vec2(min.x, max.y)};
  q.uvs = {glm::vec2(uv.u0, uv.v0), glm::vec2(uv.u1, uv.v0), glm::vec2(uv.u1, uv.v1),
           glm::vec2(uv.u0, uv.v1)};
  q.color = color;
  q.texture = std::move(texture);
  return q;
}

void UiDrawList::addText(FontFace& face, const TextLayout& layout, glm::vec2 origin, Color color,
                         std::shared_ptr<const Material> material, const PixelRect* clip) {
  for (const auto& g : layout.glyphs) {
    const AtlasGlyph& a = face.atlasGlyph(g.codepoint, g.info.face);
    if (a.page < 0) continue;
    // The pen sits on the baseline; left and bottom lead to the glyph's box. Origin (100, 50), pen
    // (10, 6), left 1 and bottom -2 give (111, 54).
    glm::vec2 lo = origin + g.pen + glm::vec2(a.left, a.bottom);
    UiQuad q = UiQuad::rect(lo, lo + glm::vec2(a.width, a.height), color,
                            face.atlas().page(a.page), a.uv);
    q.material = material;
    if (clip) {
      q.clipped = true;
      // Copied by value, so the caller's rectangle need not outlive the call.
      q.clip = *clip;
    }
    quads.push_back(std::move(q));
  }
}

}  // namespace eng
