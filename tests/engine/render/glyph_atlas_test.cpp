// The shared glyph atlas and the text size classes: no fonts needed, bitmaps are made here.
#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/render/font_cache.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

GlyphBitmap block(int w, int h, uint8_t alpha = 200) {
  GlyphBitmap b;
  b.width = w;
  b.height = h;
  b.alpha.assign(static_cast<size_t>(w * h), alpha);
  return b;
}

// 64-pixel pages hold 4 glyphs of 30 x 30 (31 with the border): a page per 4 keys.
void fillPage(GlyphAtlas& atlas, uint64_t firstKey) {
  for (uint64_t k = firstKey; k < firstKey + 4; ++k) atlas.insert(k, block(29, 29));
}

TEST(GlyphAtlas, PagesPastTheBudgetDropTheOldestThatNothingDraws) {
  GlyphAtlas atlas(64, 2);
  fillPage(atlas, 0);
  fillPage(atlas, 10);
  ASSERT_EQ(atlas.pageCount(), 2);
  // A quad still draws from the first page: it stays, glyph and texture alike.
  std::shared_ptr<Texture> held = atlas.page(atlas.find(0)->page);
  fillPage(atlas, 20);
  EXPECT_EQ(atlas.pageCount(), 2);
  EXPECT_EQ(atlas.pagesMade(), 3);
  ASSERT_NE(atlas.find(0), nullptr);
  EXPECT_EQ(atlas.page(atlas.find(0)->page), held);
  EXPECT_EQ(atlas.find(10), nullptr) << "the unheld page goes, with its glyphs";
  EXPECT_NE(atlas.find(20), nullptr);
  // Asked again, a dropped glyph is stored anew, not lost.
  const AtlasGlyph& again = atlas.insert(10, block(29, 29));
  EXPECT_GE(again.page, 0);
  EXPECT_NE(atlas.page(again.page), nullptr);
  EXPECT_LE(atlas.pageCount(), 3);
}

TEST(GlyphAtlas, RecentlyUsedPagesOutliveOlderOnesAndHeldPagesAllStay) {
  GlyphAtlas atlas(64, 2);
  fillPage(atlas, 0);
  fillPage(atlas, 10);
  atlas.find(0);  // the first page was drawn from since
  fillPage(atlas, 20);
  EXPECT_NE(atlas.find(0), nullptr);
  EXPECT_EQ(atlas.find(10), nullptr);
  // Every page held: the budget gives way rather than pulling glyphs from under a quad.
  std::vector<std::shared_ptr<Texture>> held;
  for (uint64_t k : {0, 20}) held.push_back(atlas.page(atlas.find(k)->page));
  fillPage(atlas, 30);
  EXPECT_EQ(atlas.pageCount(), 3);
  EXPECT_NE(atlas.find(0), nullptr);
  EXPECT_NE(atlas.find(20), nullptr);
  // Blank glyphs take no page and are never dropped.
  EXPECT_EQ(atlas.insert(99, GlyphBitmap{}).page, -1);
  EXPECT_NE(atlas.find(99), nullptr);
}

TEST(GlyphAtlas, TheInkLandsWhereTheTextureCoordinatesPoint) {
  GlyphAtlas atlas(64, 1);
  fillPage(atlas, 0);
  fillPage(atlas, 10);  // the first page went: the slot is reused
  const AtlasGlyph& g = atlas.insert(50, block(3, 2, 77));
  const TextureData& px = atlas.page(g.page)->data();
  const int x = static_cast<int>(g.uv.u0 * static_cast<float>(px.width()) + 0.5f);
  const int y = static_cast<int>(g.uv.v0 * static_cast<float>(px.height()) + 0.5f);
  EXPECT_EQ(px.pixel(x, y).a, 77);
  EXPECT_EQ(px.pixel(x + 2, y + 1).a, 77);
  EXPECT_EQ(px.pixel(x + 3, y).a, 0);
}

TEST(TextSizeClass, SmallSizesExactLargerOnesOnAShortLadder) {
  for (int s = 1; s <= 20; ++s) EXPECT_EQ(textSizeClass(s), s);
  EXPECT_EQ(textSizeClass(0), 1);
  int classes = 0, last = 0;
  for (int s = 21; s <= 512; ++s) {
    const int c = textSizeClass(s);
    EXPECT_GE(c, s) << "glyphs are only ever shrunk";
    EXPECT_LE(static_cast<float>(c), static_cast<float>(s) * 1.1f + 1) << s;
    EXPECT_GE(c, last);
    EXPECT_EQ(textSizeClass(c), c);
    classes += c != last;
    last = c;
  }
  EXPECT_LE(classes, 40);
  EXPECT_EQ(textSizeClass(4000), 512);
}

}  // namespace
}  // namespace eng
