#pragma once
// A font family at one pixel size with its fallback chain: each code point comes from the
// first font that has it (the Latin face first, then the CJK one). Its glyphs go into the
// cache's shared atlas under the face's id. Created and owned by FontCache; valid for the
// cache's lifetime.
#include <cstdint>
#include <vector>

#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"

namespace eng {

class Font;

class FontFace : public GlyphSource {
 public:
  // fonts: the chain, primary first; may be empty (no font on the machine: nothing is drawn).
  // id: unique among the faces sharing `atlas`.
  FontFace(std::vector<Font*> fonts, int pixelSize, GlyphAtlas& atlas, uint32_t id);

  int pixelSize() const { return pixelSize_; }
  bool empty() const { return fonts_.empty(); }
  float ascent() const override;
  float descent() const override;
  float lineHeight() const override;
  bool glyph(char32_t codepoint, GlyphInfo& out) const override;
  float kerning(char32_t a, char32_t b) const override;

  // The atlas entry of a code point from the given font of the chain, rendered on first use.
  const AtlasGlyph& atlasGlyph(char32_t codepoint, int face);
  const GlyphAtlas& atlas() const { return *atlas_; }

 private:
  std::vector<Font*> fonts_;
  int pixelSize_;
  GlyphAtlas* atlas_;
  uint32_t id_;
};

}  // namespace eng
