/*
 * Presents an ordered chain of borrowed fonts as one face. glyph() reports which font supplied a
 * code point, and that index is what atlasGlyph() expects back when it draws the glyph into the
 * shared atlas.
 */
#include "engine/render/font_face.h"

#include <algorithm>

#include "engine/render/font.h"

namespace eng {

FontFace::FontFace(std::vector<Font*> fonts, int pixelSize, GlyphAtlas& atlas, uint32_t id)
    : fonts_(std::move(fonts)), pixelSize_(pixelSize), atlas_(&atlas), id_(id) {}

float FontFace::ascent() const {
  // The first font alone sets the line metrics; an empty chain at size 20 still yields 16, 4 and
  // 24.
  return fonts_.empty() ? static_cast<float>(pixelSize_) * 0.8f : fonts_[0]->ascent();
}
float FontFace::descent() const {
  return fonts_.empty() ? static_cast<float>(pixelSize_) * 0.2f : fonts_[0]->descent();
}
float FontFace::lineHeight() const {
  return fonts_.empty() ? static_cast<float>(pixelSize_) * 1.2f : fonts_[0]->lineHeight();
}

// Earlier fonts win; on false, out is left untouched.
bool FontFace::glyph(char32_t cp, GlyphInfo& out) const {
  for (size_t i = 0; i < fonts_.size(); ++i) {
    if (auto m = fonts_[i]->metrics(cp)) {
      out = *m;
      out.face = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

float FontFace::kerning(char32_t a, char32_t b) const {
  // Pairs involving a fallback font get no kerning.
  if (fonts_.empty() || !fonts_[0]->hasGlyph(a) || !fonts_[0]->hasGlyph(b)) return 0.0f;
  return fonts_[0]->kerning(a, b);
}

const AtlasGlyph& FontFace::atlasGlyph(char32_t cp, int face) {
  // The inner max keeps the upper bound at 0 for an empty chain, where std::clamp would otherwise
  // get reversed bounds.
  face = std::clamp(face, 0, std::max(0, static_cast<int>(fonts_.size()) - 1));
  // Code points need 21 bits, the chain is a handful of fonts.
  const uint64_t key = (static_cast<uint64_t>(id_) << 40) | (static_cast<uint64_t>(face) << 32) | cp;
  if (auto* g = atlas_->find(key)) return *g;
  GlyphBitmap bmp;
  if (!fonts_.empty()) bmp = fonts_[static_cast<size_t>(face)]->render(cp);
  return atlas_->insert(key, bmp);
}

}  // namespace eng
