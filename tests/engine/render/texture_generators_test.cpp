/*
 * Checks generated images first and image files after that. Each generator in the table is run
 * with equal and different seeds and tested for contrast, and then exact sizes and pixels are
 * checked on small images. The file tests write a picture, read it back, and feed the loader
 * something that is no image. Row 0 is the bottom row throughout.
 */
#include "engine/render/texture_generators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/image_io.h"

namespace eng {
namespace {

struct GenCase {
  const char* name;
  std::function<TextureData(uint32_t seed)> make;
  // False for generators that ignore the seed; a different seed must then give the same pixels.
  bool seeded;
};

const GenCase kGenerators[] = {
    {"noise", [](uint32_t s) { return texgen::noise(64, 32, s); }, true},
    {"wood",
     [](uint32_t s) {
       return texgen::woodRings(48, 96, s, Color(0.8f, 0.6f, 0.4f), Color(0.4f, 0.25f, 0.1f));
     },
     true},
    {"checker", [](uint32_t) { return texgen::checker(64, 32, 8, Color::black(), Color::white()); }, false},
    {"gradient", [](uint32_t) { return texgen::gradient(16, 64, Color::red(), Color::blue()); }, false},
};

class TextureGenerators : public ::testing::TestWithParam<GenCase> {};

TEST_P(TextureGenerators, SameSeedSamePixelsOtherSeedOtherPixels) {
  const auto& g = GetParam();
  TextureData a = g.make(5), b = g.make(5), c = g.make(6);
  EXPECT_EQ(a.pixels(), b.pixels());
  if (g.seeded) {
    EXPECT_NE(a.pixels(), c.pixels());
  } else {
    EXPECT_EQ(a.pixels(), c.pixels());
  }
}

TEST_P(TextureGenerators, ImageHasContrast) {
  TextureData t = GetParam().make(9);
  int spread = 0;
  for (int channel = 0; channel < 3; ++channel) {
    int lo = 255, hi = 0;
    for (const auto& p : t.pixels()) {
      int v = channel == 0 ? p.r : channel == 1 ? p.g : p.b;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // The channel with the widest range counts. The gradient from red to blue never changes its
    // green, yet red and blue differ enough to pass.
    spread = std::max(spread, hi - lo);
  }
  EXPECT_GT(spread, 40) << "a flat image means the generator ignored its inputs";
}

INSTANTIATE_TEST_SUITE_P(Table, TextureGenerators, ::testing::ValuesIn(kGenerators),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextureGenerators, SizesAndLayout) {
  TextureData n = texgen::noise(64, 32, 1);
  EXPECT_EQ(n.width(), 64);
  EXPECT_EQ(n.height(), 32);
  EXPECT_EQ(n.pixels().size(), 64u * 32u);
  // Sizes of zero or below are raised to one pixel.
  TextureData tiny = texgen::checker(0, -3, 4, Color::black(), Color::white());
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);

  TextureData c = texgen::checker(32, 32, 8, Color::black(), Color::white());
  EXPECT_EQ(c.pixel(0, 0), (Rgba8{0, 0, 0, 255}));  // bottom-left cell is the first colour
  // Cells are 8 pixels wide, so x = 8 starts the second cell; one step up as well returns to the
  // first colour.
  EXPECT_EQ(c.pixel(8, 0), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(c.pixel(8, 8), (Rgba8{0, 0, 0, 255}));

  // Eleven rows put row 5 exactly half way between rows 0 and 10.
  TextureData g = texgen::gradient(4, 11, Color::black(), Color::white(), true);
  EXPECT_EQ(g.pixel(0, 0).r, 0);         // bottom row is `from`
  EXPECT_EQ(g.pixel(0, 10).r, 255);      // top row is `to`
  EXPECT_NEAR(g.pixel(3, 5).r, 128, 1);  // half way
}

TEST(ImageIo, PngRoundTripKeepsRowsBottomUp) {
  // Unequal sides and two different marked corners make a flipped or mirrored image show up as a
  // difference.
  TextureData t(3, 2, Color::black());
  t.setPixel(0, 0, Color::red());    // bottom-left
  t.setPixel(2, 1, Color::green());  // top-right
  auto path = (std::filesystem::temp_directory_path() / "farshot_render_roundtrip.png").string();
  ASSERT_TRUE(savePng(t, path));
  auto back = loadImage(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->pixels(), t.pixels());
  std::filesystem::remove(path);
}

TEST(ImageIo, UnreadableFileGivesOneLineAndNothing) {
  LogCapture cap;
  auto path = (std::filesystem::temp_directory_path() / "farshot_render_not_a_png.png").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("definitely not an image", f);
    std::fclose(f);
  }
  EXPECT_FALSE(loadImage(path).has_value());
  // Exactly one error is allowed, and it must name the file.
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError(path));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace eng
