#pragma once
// Glyph bitmaps packed into texture pages (white, coverage in alpha), shared by every font
// face and size of a font cache so a size that draws a handful of glyphs does not hold a
// page of its own. Pages are kept up to a budget; past it, a new page first drops the least
// recently used pages that no drawn quad still holds (a quad keeps its page texture alive),
// together with their glyphs, which are rendered again if asked for. Texture coordinates
// handed out therefore stay valid for as long as their quad holds the page.
#include <cstddef>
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
  explicit GlyphAtlas(int pageSize = 1024, int budgetPages = 3);

  // The stored glyph (and its page counts as used), or null.
  const AtlasGlyph* find(uint64_t key);
  // Stores the bitmap under key (replacing nothing: a known key returns the stored glyph).
  // The reference is valid until the next insert.
  const AtlasGlyph& insert(uint64_t key, const GlyphBitmap& bitmap);
  // The texture of a page index from an AtlasGlyph.
  const std::shared_ptr<Texture>& page(int index) const;

  int pageCount() const;  // pages held now
  int pagesMade() const { return pagesMade_; }
  std::size_t glyphCount() const { return glyphs_.size(); }
  int budgetPages() const { return budgetPages_; }

 private:
  struct Page {
    std::shared_ptr<Texture> texture;  // null: a slot free for the next page
    std::vector<uint64_t> keys;
    uint64_t lastUse = 0;
  };
  void newPage(int minSize);
  void evictUnheld();

  int pageSize_;
  int budgetPages_;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int open_ = -1;  // the page being filled
  int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
  uint64_t clock_ = 0;
  int pagesMade_ = 0;
};

}  // namespace eng
