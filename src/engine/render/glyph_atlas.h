#pragma once
// Glyph bitmaps packed into texture pages (white, coverage in alpha) for one font face at
// one size. Owned by its FontFace; UI text quads sample the pages. Pages only ever gain
// glyphs, so texture coordinates handed out stay valid for the atlas's life.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace eng {

class Texture;

struct AtlasGlyph {
  int page = -1;  // -1: nothing to draw (a blank glyph)
  // The quad relative to the pen on the baseline, in pixels.
  float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
  UvRect uv;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 512);

  const AtlasGlyph* find(uint64_t key) const;
  // Stores the bitmap under key (replacing nothing: a known key returns the stored glyph).
  const AtlasGlyph& insert(uint64_t key, const GlyphBitmap& bitmap);
  const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

 private:
  void newPage(int minSize);

  int pageSize_;
  std::vector<std::shared_ptr<Texture>> pages_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
};

}  // namespace eng
