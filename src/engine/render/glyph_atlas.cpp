#include "engine/render/glyph_atlas.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace eng {
namespace {
constexpr int kPad = 1;  // empty border so linear filtering never picks up a neighbour
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 64)) {}

const AtlasGlyph* GlyphAtlas::find(uint64_t key) const {
  auto it = glyphs_.find(key);
  return it == glyphs_.end() ? nullptr : &it->second;
}

void GlyphAtlas::newPage(int minSize) {
  int size = pageSize_;
  while (size < minSize) size *= 2;
  auto page = makeTexture(TextureData(size, size, Color(1, 1, 1, 0)), "<glyphs>");
  page->setWrap(TextureWrap::Clamp);
  pages_.push_back(std::move(page));
  penX_ = penY_ = shelfHeight_ = 0;
}

const AtlasGlyph& GlyphAtlas::insert(uint64_t key, const GlyphBitmap& bmp) {
  if (auto* known = find(key)) return *known;
  AtlasGlyph g;
  if (bmp.width > 0 && bmp.height > 0) {
    int w = bmp.width + 2 * kPad, h = bmp.height + 2 * kPad;
    if (pages_.empty()) newPage(std::max(w, h));
    int size = pages_.back()->width();
    if (penX_ + w > size) {
      penX_ = 0;
      penY_ += shelfHeight_;
      shelfHeight_ = 0;
    }
    if (penY_ + h > size || w > size) {
      newPage(std::max(w, h));
      size = pages_.back()->width();
    }
    auto& page = *pages_.back();
    TextureData& px = page.editData();
    for (int y = 0; y < bmp.height; ++y)
      for (int x = 0; x < bmp.width; ++x)
        px.setPixel(
            penX_ + kPad + x, penY_ + kPad + y,
            Rgba8{
                255, 255, 255,
                bmp.alpha[static_cast<size_t>(y) * static_cast<size_t>(bmp.width) + static_cast<size_t>(x)]});
    page.markChanged();
    float s = static_cast<float>(size);
    g.page = static_cast<int>(pages_.size()) - 1;
    g.left = static_cast<float>(bmp.left);
    g.bottom = static_cast<float>(bmp.bottom);
    g.width = static_cast<float>(bmp.width);
    g.height = static_cast<float>(bmp.height);
    g.uv = {static_cast<float>(penX_ + kPad) / s, static_cast<float>(penY_ + kPad) / s,
            static_cast<float>(penX_ + kPad + bmp.width) / s,
            static_cast<float>(penY_ + kPad + bmp.height) / s};
    penX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace eng
