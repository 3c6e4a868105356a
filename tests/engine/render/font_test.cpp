// Text with the real fonts, found through fontconfig. Skipped where the fonts are missing.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/font_locator.h"
#include "engine/render/text_texture.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"

namespace eng {
namespace {

class RealFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!findFontFile(kLatinFontFamily) || !findFontFile(kCjkFontFamily))
      GTEST_SKIP() << "the UI font or WenQuanYi Micro Hei is not installed";
  }
  FontCache cache;
};

// Row (bottom-up) with the most inked pixels.
int busiestRow(const TextureData& t) {
  int best = 0, bestCount = -1;
  for (int y = 0; y < t.height(); ++y) {
    int n = 0;
    for (int x = 0; x < t.width(); ++x) n += t.pixel(x, y).a > 128;
    if (n > bestCount) {
      bestCount = n;
      best = y;
    }
  }
  return best;
}

TEST_F(RealFonts, LatinFromTheUiFontAndChineseFromTheFallback) {
  FontFace& face = cache.face(kLatinFontFamily, 24);
  ASSERT_FALSE(face.empty());
  GlyphInfo latin, cjk;
  ASSERT_TRUE(face.glyph(U'A', latin));
  ASSERT_TRUE(face.glyph(U'中', cjk));
  EXPECT_EQ(latin.face, 0);
  EXPECT_EQ(cjk.face, 1);
  EXPECT_GT(latin.advance, 5.0f);
  EXPECT_GT(cjk.advance, latin.advance);
  EXPECT_GT(face.lineHeight(), face.ascent());
  // Same family and size: the same face and atlas.
  EXPECT_EQ(&cache.face(kLatinFontFamily, 24), &face);
  EXPECT_NE(&cache.face(kLatinFontFamily, 25), &face);
}

// Titles ask for the family's bold weight as "Family:bold"; it is a file of its own, still the
// same family, and wider ink than the regular weight.
TEST_F(RealFonts, BoldWeightIsItsOwnFileOfTheSameFamily) {
  const auto regular = findFontFile(kLatinFontFamily);
  const auto bold = findFontFile(std::string(kLatinFontFamily) + ":bold");
  ASSERT_TRUE(bold);
  EXPECT_NE(bold->path, regular->path);
  EXPECT_EQ(bold->family, regular->family);
  LogCapture cap;
  GlyphInfo thin, thick;
  ASSERT_TRUE(cache.face(kLatinFontFamily, 40).glyph(U'W', thin));
  ASSERT_TRUE(cache.face(std::string(kLatinFontFamily) + ":bold", 40).glyph(U'W', thick));
  EXPECT_GT(thick.advance, thin.advance);
  EXPECT_TRUE(cap.errors().empty());
  // A style on an unknown family is still an unknown family.
  EXPECT_FALSE(findFontFile("No Such Family 9000:bold"));
}

TEST_F(RealFonts, UnknownFamilyFallsBackWithOneLine) {
  LogCapture cap;
  FontFace& face = cache.face("No Such Family 9000", 18);
  FontFace& again = cache.face("No Such Family 9000", 30);
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("No Such Family 9000"));
  GlyphInfo g;
  EXPECT_TRUE(face.glyph(U'x', g));
  EXPECT_TRUE(again.glyph(U'字', g));
}

TEST_F(RealFonts, TextTextureIsUprightAndSizedToTheText) {
  FontFace& face = cache.face(kLatinFontFamily, 40);
  TextureData t = renderTextTexture(face, "T", {}, Color::red());
  ASSERT_GT(t.width(), 10);
  ASSERT_GT(t.height(), 30);
  // Rows are bottom-up, so the bar of a T is in the upper half and the bar of an L low.
  EXPECT_GT(busiestRow(t), t.height() / 2);
  TextureData l = renderTextTexture(face, "L", {}, Color::red());
  EXPECT_LT(busiestRow(l), l.height() / 2);
  Rgba8 ink{};
  for (const auto& p : t.pixels())
    if (p.a > ink.a) ink = p;
  EXPECT_EQ(ink.r, 255);
  EXPECT_EQ(ink.g, 0);
  EXPECT_GT(ink.a, 200);
}

TEST_F(RealFonts, FixedSizeTextTextureAlignsInside) {
  FontFace& face = cache.face(kLatinFontFamily, 20);
  TextSettings s;
  s.size = {200, 40};
  s.alignment = TextAnchor::MiddleRight;
  TextureData t = renderTextTexture(face, "ok", s);
  EXPECT_EQ(t.width(), 200);
  EXPECT_EQ(t.height(), 40);
  int minX = t.width();
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      if (t.pixel(x, y).a > 0) minX = std::min(minX, x);
  EXPECT_GT(minX, 150);  // pushed to the right edge
}

TEST_F(RealFonts, UiTextQuadsShareOneAtlasPage) {
  FontFace& face = cache.face(kLatinFontFamily, 16);
  TextSettings s;
  s.size = {300, 100};
  TextLayout layout = layoutText("Score: 10 中文", face, s);
  UiDrawList ui;
  ui.addText(face, layout, {10, 20}, Color::white());
  EXPECT_EQ(ui.quads.size(), layout.glyphs.size());
  ASSERT_FALSE(ui.quads.empty());
  for (const auto& q : ui.quads) {
    EXPECT_EQ(q.texture, ui.quads[0].texture);
    EXPECT_GE(q.corners[0].x, 10.0f);
    EXPECT_LT(q.uvs[0].x, q.uvs[2].x);
  }
  EXPECT_EQ(face.atlas().pageCount(), 1);
}

}  // namespace
}  // namespace eng
