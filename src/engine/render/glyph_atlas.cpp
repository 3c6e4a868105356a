/*
 * Packs glyph bitmaps into square texture pages and remembers where each key landed. Glyphs go
 * left to right on shelves of the open page, and a new page starts when the next one does not fit.
 * Lookups and inserts stamp pages with a rising clock, and before a page is added the least
 * recently used ones that nobody else holds are dropped to meet the budget. Users hold a page's
 * shared_ptr to keep it, and look unheld glyphs up again after an insert.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace eng {
namespace {
constexpr int kPad = 1;  // empty border so linear filtering never picks up a neighbour
}

GlyphAtlas::GlyphAtlas(int pageSize, int budgetPages)
    : pageSize_(std::max(pageSize, 64)), budgetPages_(std::max(budgetPages, 1)) {}

const AtlasGlyph* GlyphAtlas::find(uint64_t key) {
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) return nullptr;
  if (it->second.page >= 0) pages_[static_cast<size_t>(it->second.page)].lastUse = ++clock_;
  return &it->second;
}

// Copy the returned pointer to hold a page: the reference alone does not raise the use count that
// evictUnheld tests.
const std::shared_ptr<Texture>& GlyphAtlas::page(int index) const {
  static const std::shared_ptr<Texture> none;
  if (index < 0 || index >= static_cast<int>(pages_.size())) return none;
  return pages_[static_cast<size_t>(index)].texture;
}

int GlyphAtlas::pageCount() const {
  return static_cast<int>(
      std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture; }));
}

// Only the atlas holds a page nobody draws from; dropping it changes nothing on screen.
void GlyphAtlas::evictUnheld() {
  // Runs until there is room for one more page. When the remaining pages are all held it gives up,
  // and the budget is exceeded.
  while (pageCount() >= budgetPages_) {
    Page* oldest = nullptr;
    for (Page& p : pages_)
      if (p.texture && p.texture.use_count() == 1 && (!oldest || p.lastUse < oldest->lastUse)) oldest = &p;
    if (!oldest) return;
    // Entries go with their page, so find misses them afterwards. The slot is emptied, not
    // removed, because glyphs on other pages store their page by index.
    for (uint64_t key : oldest->keys) glyphs_.erase(key);
    *oldest = Page{};
    if (open_ == static_cast<int>(oldest - pages_.data())) open_ = -1;
  }
}

void GlyphAtlas::newPage(int minSize) {
  evictUnheld();
  // Doubles until the glyph fits: 512 with minSize 600 gives 1024.
  int size = pageSize_;
  while (size < minSize) size *= 2;
  auto texture = makeTexture(TextureData(size, size, Color(1, 1, 1, 0)), "<glyphs>");
  texture->setWrap(TextureWrap::Clamp);
  auto slot = std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.texture; });
  if (slot == pages_.end()) slot = pages_.insert(pages_.end(), Page{});
  slot->texture = std::move(texture);
  slot->lastUse = ++clock_;
  open_ = static_cast<int>(slot - pages_.begin());
  penX_ = penY_ = shelfHeight_ = 0;
  ++pagesMade_;
}

const AtlasGlyph& GlyphAtlas::insert(uint64_t key, const GlyphBitmap& bmp) {
  // A known key keeps its first bitmap, and bmp is ignored.
  if (auto* known = find(key)) return *known;
  AtlasGlyph g;
  // An empty bitmap, such as a space, takes no page but is still stored, so find hits next time.
  if (bmp.width > 0 && bmp.height > 0) {
    int w = bmp.width + 2 * kPad, h = bmp.height + 2 * kPad;
    if (open_ < 0) newPage(std::max(w, h));
    int size = pages_[static_cast<size_t>(open_)].texture->width();
    // At size 64 with penX_ 50, a glyph 20 wide needs 22 and would reach 72, so a new shelf
    // starts.
    if (penX_ + w > size) {
      penX_ = 0;
      penY_ += shelfHeight_;
      shelfHeight_ = 0;
    }
    if (penY_ + h > size || w > size) {
      newPage(std::max(w, h));
      size = pages_[static_cast<size_t>(open_)].texture->width();
    }
    Page& page = pages_[static_cast<size_t>(open_)];
    TextureData& px = page.texture->editData();
    for (int y = 0; y < bmp.height; ++y)
      for (int x = 0; x < bmp.width; ++x)
        px.setPixel(
            penX_ + kPad + x, penY_ + kPad + y,
            Rgba8{
                255, 255, 255,
                bmp.alpha[static_cast<size_t>(y) * static_cast<size_t>(bmp.width) + static_cast<size_t>(x)]});
    page.texture->markChanged();
    page.keys.push_back(key);
    page.lastUse = ++clock_;
    float s = static_cast<float>(size);
    g.page = open_;
    g.left = static_cast<float>(bmp.left);
    g.bottom = static_cast<float>(bmp.bottom);
    g.width = static_cast<float>(bmp.width);
    g.height = static_cast<float>(bmp.height);
    // The border stays outside the uv: a 10 by 12 glyph at the origin of a 64 page spans 1/64 to
    // 11/64 across and 1/64 to 13/64 up.
    g.uv = {static_cast<float>(penX_ + kPad) / s, static_cast<float>(penY_ + kPad) / s,
            static_cast<float>(penX_ + kPad + bmp.width) / s,
            static_cast<float>(penY_ + kPad + bmp.height) / s};
    penX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace eng
