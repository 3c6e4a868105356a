#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/font_face.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_runtime.h"
#include "ui_fixture.h"

using uitest::Place;

namespace {

class GeometryTest : public uitest::UiFixture {
 protected:
  GeometryTest() { eng::UiAssets::reset(); }
  ~GeometryTest() override { eng::UiAssets::reset(); }

  eng::Image& image(eng::SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    return ui(parent, name, {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}).addComponent<eng::Image>();
  }
  eng::UiDrawList draw() {
    frame();
    eng::UiDrawList list;
    eng::collectUiDrawList(list);
    return list;
  }
  static void expectCorners(const eng::UiQuad& q, glm::vec2 lo, glm::vec2 hi) {
    EXPECT_NEAR(q.corners[0].x, lo.x, 1e-3f);
    EXPECT_NEAR(q.corners[0].y, lo.y, 1e-3f);
    EXPECT_NEAR(q.corners[2].x, hi.x, 1e-3f);
    EXPECT_NEAR(q.corners[2].y, hi.y, 1e-3f);
  }

  eng::SceneObject& canvas = makeCanvas();
};

TEST_F(GeometryTest, NothingIsRebuiltOnAFrameWhereNothingChanged) {
  eng::Image& a = image(canvas, "A", 0, 0, 100, 100);
  eng::Image& b = image(canvas, "B", 200, 0, 100, 100);
  auto& label = ui(canvas, "Label", {{0, 0}, {0, 0}, {0, 0}, {400, 0}, {200, 50}}).addComponent<eng::Text>();
  label.text("Score:85/300");
  draw();
  const eng::UiStats before = eng::UiStats::get();
  for (int i = 0; i < 5; ++i) draw();
  EXPECT_EQ(eng::UiStats::get().canvasRebuilds, before.canvasRebuilds);
  EXPECT_EQ(eng::UiStats::get().graphicRebuilds, before.graphicRebuilds);

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::uint64_t graphicsRegenerated;
  } changes[] = {
      {"colour", [&] { a.color(eng::Color::red()); }, 1},
      {"same colour again", [&] { a.color(eng::Color::red()); }, 0},
      {"move through the rectangle",
       [&] {
         rt(b.sceneObject()).anchoredPosition({250, 0});
       },
       1},
      {"move through the transform",
       [&] {
         b.transform().localPosition({300, 50, 0});
       },
       1},
      {"text", [&] { label.text("Score:90/300"); }, 1},
      {"group alpha", [&] { canvas.addComponent<eng::CanvasGroup>().alpha(0.5f); }, 3},
      {"hide one", [&] { a.sceneObject().setActive(false); }, 0},
      {"screen size", [&] { eng::Screen::setResolution(1280, 720); }, 2},
  };
  for (const auto& c : changes) {
    const eng::UiStats s = eng::UiStats::get();
    c.apply();
    draw();
    const bool rebuilt = eng::UiStats::get().canvasRebuilds > s.canvasRebuilds;
    EXPECT_EQ(rebuilt, std::string(c.what) != "same colour again") << c.what;
    EXPECT_EQ(eng::UiStats::get().graphicRebuilds - s.graphicRebuilds, c.graphicsRegenerated) << c.what;
    const eng::UiStats after = eng::UiStats::get();
    draw();
    EXPECT_EQ(eng::UiStats::get().canvasRebuilds, after.canvasRebuilds) << "settled after " << c.what;
  }
}

TEST_F(GeometryTest, ImagesBecomePixelQuadsInDrawOrder) {
  eng::Image& back = image(canvas, "Back", 10, 20, 300, 200);
  eng::Image& front = image(canvas, "Front", 50, 50, 10, 10);
  front.color({0, 1, 0, 0.8f});
  canvas.addComponent<eng::CanvasGroup>().alpha(0.5f);
  eng::SceneObject& top = makeCanvas("Top", true, 1);
  image(top, "Over", 0, 0, 5, 5);
  eng::Screen::setResolution(960, 540);  // half scale: pixels are half the canvas units
  const auto list = draw();
  ASSERT_EQ(list.quads.size(), 3u);
  expectCorners(list.quads[0], {5, 10}, {155, 110});
  expectCorners(list.quads[1], {25, 25}, {30, 30});
  expectCorners(list.quads[2], {0, 0}, {2.5f, 2.5f});
  EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.4f);  // 0.8 of the graphic times 0.5 of the group
  EXPECT_EQ(list.quads[0].texture, nullptr);     // no sprite: a plain colour
  (void)back;
}

TEST_F(GeometryTest, SlicedImagesKeepTheirBorders) {
  auto tex = eng::makeTexture(eng::TextureData(30, 30), "Panel");
  auto sprite = std::make_shared<eng::Sprite>(tex);
  eng::Image& panel = image(canvas, "Panel", 0, 0, 200, 100);
  panel.sprite(sprite);
  panel.type(eng::ImageType::Sliced);
  panel.border({10, 10, 10, 10});
  auto list = draw();
  ASSERT_EQ(list.quads.size(), 9u);
  expectCorners(list.quads[0], {0, 0}, {10, 10});
  expectCorners(list.quads[4], {10, 10}, {190, 90});
  EXPECT_NEAR(list.quads[4].uvs[0].x, 10.0f / 30.0f, 1e-5f);
  panel.fillCenter(false);
  EXPECT_EQ(draw().quads.size(), 8u);
  rt(panel.sceneObject()).sizeDelta({10, 10});  // smaller than the borders: they shrink
  list = draw();
  ASSERT_EQ(list.quads.size(), 4u);
  expectCorners(list.quads[3], {5, 5}, {10, 10});
  panel.setNativeSize();
  EXPECT_EQ(rt(panel.sceneObject()).size(), glm::vec2(30, 30));
}

TEST_F(GeometryTest, MissingAssetsShowMagentaWithOneLineEach) {
  eng::LogCapture log;
  eng::Image& a = image(canvas, "A", 0, 0, 10, 10);
  eng::Image& b = image(canvas, "B", 20, 0, 10, 10);
  a.materialName("No_Such_Material");
  b.materialName("No_Such_Material");
  a.spriteName("UI/NoSuchSprite");
  b.spriteName("../outside");
  auto list = draw();
  draw();
  ASSERT_EQ(list.quads.size(), 2u);
  ASSERT_TRUE(list.quads[0].material);
  EXPECT_EQ(list.quads[0].material->mainColor(), eng::Color::magenta());
  EXPECT_EQ(list.quads[0].texture, eng::missingTexture());
  EXPECT_EQ(list.quads[1].texture, nullptr) << "a refused name gives no sprite: the plain colour shows";
  EXPECT_EQ(log.errors().size(), 3u) << "one per missing name, however often drawn";
  EXPECT_TRUE(log.containsError("No_Such_Material"));
  EXPECT_TRUE(log.containsError("UI/NoSuchSprite"));
  EXPECT_TRUE(log.containsError("'../outside' refused"));
  // Asking without a stand-in (the kit's button materials) is silent.
  EXPECT_EQ(eng::UiAssets::tryMaterial("Olo_NoSuch"), nullptr);
  EXPECT_EQ(log.errors().size(), 3u);
  // A code-made material is used as it is; clearing it goes back to the default.
  auto mine = std::make_shared<eng::Material>("Mine", "UI/Default");
  a.material(mine);
  EXPECT_EQ(a.material(), mine);
  EXPECT_EQ(a.materialName(), "Mine");
  a.material(nullptr);
  EXPECT_EQ(a.material(), nullptr);
}

TEST_F(GeometryTest, TextLaysOutGlyphsInsideItsRectangle) {
  auto& text = ui(canvas, "Label", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 60}}).addComponent<eng::Text>();
  text.fontSize(32);
  text.alignment(eng::TextAnchor::MiddleCenter);
  text.text("Hit Head");
  auto list = draw();
  if (eng::UiAssets::font("", 32).empty()) GTEST_SKIP() << "no font installed";
  ASSERT_EQ(list.quads.size(), 7u);  // one per visible glyph, none for the space
  for (const auto& q : list.quads) {
    EXPECT_GE(q.corners[0].x, 100);
    EXPECT_LE(q.corners[2].x, 500);
    EXPECT_GE(q.corners[0].y, 100 - 10);
    EXPECT_LE(q.corners[2].y, 160 + 10);
    EXPECT_NE(q.texture, nullptr);
  }
  // Centred: the ink is balanced around the middle of the rectangle.
  const float left = list.quads.front().corners[0].x - 100, right = 500 - list.quads.back().corners[2].x;
  EXPECT_NEAR(left, right, 6);
  EXPECT_GT(text.preferredWidth(), 100);
  EXPECT_GT(text.preferredHeight(), 30);
  // An unknown family falls back to the default one: still drawn, one line.
  eng::LogCapture log;
  text.font("No Such Family");
  EXPECT_EQ(draw().quads.size(), 7u);
  EXPECT_EQ(log.errors().size(), 1u);
  text.fontSize(0);
  EXPECT_TRUE(draw().quads.empty());
}

// A banner whose scale tweens from 1.6 to 1 at each turn: each round samples other scales,
// yet only a few size classes are rasterised, later rounds add nothing, and the text is
// drawn at the size the scale asks for.
TEST_F(GeometryTest, AScaleTweenRasterisesAFewSizeClassesOnce) {
  eng::SceneObject& banner = ui(canvas, "Banner", {{0, 0}, {0, 0}, {0, 0}, {200, 300}, {1200, 200}});
  auto& text = banner.addComponent<eng::Text>();
  text.fontSize(40);
  text.horizontalOverflow(eng::HorizontalOverflow::Overflow);
  text.text("Your Round");  // 9 glyphs with ink
  if (eng::UiAssets::font("", 40).empty()) GTEST_SKIP() << "no font installed";
  auto widthAt = [&](float scale) {
    banner.transform().localScale({scale, scale, 1});
    const auto list = draw();
    EXPECT_EQ(list.quads.size(), 9u);
    return list.quads.empty() ? 0.0f : list.quads.back().corners[2].x - list.quads.front().corners[0].x;
  };
  const eng::GlyphAtlas& atlas = eng::UiAssets::font("", 40).atlas();
  std::size_t afterFirst = 0;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i <= 30; ++i)
      widthAt(1.6f - 0.6f * std::min(1.0f, (static_cast<float>(i) + round / 3.0f) / 30.0f));
    if (round == 0) afterFirst = atlas.glyphCount();
  }
  EXPECT_LE(afterFirst, 9u * 8u) << "one set of glyphs per size class, not per pixel size";
  EXPECT_EQ(atlas.glyphCount(), afterFirst);
  EXPECT_LE(atlas.pageCount(), atlas.budgetPages());
  // 61 pixels are drawn from a larger class and shrunk to exactly that size.
  const float base = widthAt(1.0f);
  EXPECT_NEAR(widthAt(61.0f / 40.0f) / base, 61.0f / 40.0f, 0.02f);
}

TEST_F(GeometryTest, ShadowsDrawBehindTheirGraphicOffsetInPixels) {
  eng::Image& img = image(canvas, "Img", 100, 100, 50, 50);
  img.color({1, 1, 1, 0.5f});
  auto& shadow = img.sceneObject().addComponent<eng::Shadow>();
  shadow.effectDistance({4, -4});
  eng::Screen::setResolution(3840, 2160);  // twice the reference: the offset doubles too
  auto list = draw();
  ASSERT_EQ(list.quads.size(), 2u);
  expectCorners(list.quads[0], {208, 192}, {308, 292});
  expectCorners(list.quads[1], {200, 200}, {300, 300});
  EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.25f);  // the shadow's 0.5 times the image's 0.5
  shadow.effectColor({0, 0, 0, 0.5f});            // unchanged: nothing to redo
  // An outline rings the graphic with four copies, one at each diagonal.
  shadow.outline(true);
  list = draw();
  ASSERT_EQ(list.quads.size(), 5u);
  expectCorners(list.quads[0], {208, 192}, {308, 292});
  expectCorners(list.quads[1], {192, 192}, {292, 292});
  expectCorners(list.quads[2], {208, 208}, {308, 308});
  expectCorners(list.quads[3], {192, 208}, {292, 308});
  shadow.outline(false);
  shadow.enabled(false);
  EXPECT_EQ(draw().quads.size(), 1u);
}

// A plain image with a radius is one rounded box for the shader, sized in screen pixels, with
// its outline as a ring drawn over it; a soft shadow is the box grown by its blur, and an
// outline casts none. A sprite stays a sprite.
TEST_F(GeometryTest, RoundedBoxesAreMeasuredInScreenPixels) {
  eng::Image& img = image(canvas, "Card", 100, 100, 100, 50);
  img.color({0.5f, 0.5f, 0.5f, 1});
  img.cornerRadius(10);
  img.outlineWidth(2);
  img.outlineColor({1, 0, 0, 1});
  img.gradientTop({1.5f, 1.5f, 1.5f, 1});
  eng::Screen::setResolution(3840, 2160);  // twice the reference
  auto list = draw();
  ASSERT_EQ(list.quads.size(), 2u);
  const eng::UiQuad& fill = list.quads[0];
  expectCorners(fill, {200, 200}, {400, 300});
  EXPECT_EQ(fill.shape.half, glm::vec2(100, 50));
  EXPECT_FLOAT_EQ(fill.shape.radius, 20);
  EXPECT_EQ(fill.shape.ring, 0);
  EXPECT_FALSE(fill.decoration());
  EXPECT_TRUE(fill.gradient);
  EXPECT_FLOAT_EQ(fill.topColor.r, 0.75f);
  EXPECT_FLOAT_EQ(fill.color.r, 0.5f);
  const eng::UiQuad& ring = list.quads[1];
  EXPECT_FLOAT_EQ(ring.shape.ring, 4);
  EXPECT_EQ(ring.color, eng::Color(1, 0, 0, 1));
  EXPECT_TRUE(ring.decoration());

  auto& shadow = img.sceneObject().addComponent<eng::Shadow>();
  shadow.effectDistance({0, -5});
  shadow.blur(8);
  list = draw();
  ASSERT_EQ(list.quads.size(), 3u);
  const eng::UiQuad& soft = list.quads[0];
  expectCorners(soft, {184, 174}, {416, 306});  // grown 16 px, moved 10 px down
  EXPECT_FLOAT_EQ(soft.shape.blur, 16);
  EXPECT_EQ(soft.shape.half, glm::vec2(100, 50));
  EXPECT_FALSE(soft.gradient);
  EXPECT_TRUE(soft.decoration());

  // Turned a quarter: the shadow grows along the box's own edges.
  img.sceneObject().transform().localRotation(glm::quat(glm::radians(glm::vec3(0, 0, 90))));
  list = draw();
  ASSERT_EQ(list.quads.size(), 3u);
  const glm::vec2 softSize = glm::abs(list.quads[0].corners[2] - list.quads[0].corners[0]);
  const glm::vec2 boxSize = glm::abs(list.quads[1].corners[2] - list.quads[1].corners[0]);
  EXPECT_NEAR(softSize.x - boxSize.x, 32, 1e-3f);
  EXPECT_NEAR(softSize.y - boxSize.y, 32, 1e-3f);

  eng::LogCapture log;
  img.spriteName("UI/NoSuchPicture");
  list = draw();
  for (const eng::UiQuad& q : list.quads) EXPECT_FALSE(q.shape.on());
}

TEST_F(GeometryTest, BrokenTreesDrawWhatTheyCanAndSaySoOnce) {
  eng::LogCapture log;
  // A graphic whose object lacks a rectangle: skipped, one line however many frames.
  eng::SceneObject& bare = canvas.createChild("Bare");
  bare.addComponent<eng::Image>();
  image(canvas, "Fine", 0, 0, 10, 10);
  EXPECT_EQ(draw().quads.size(), 1u);
  EXPECT_EQ(draw().quads.size(), 1u);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.containsError("/Canvas/Bare"));
  // A canvas inside another is part of the outer one's tree, drawn once, in place.
  eng::SceneObject& inner = ui(canvas, "Inner", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}});
  inner.addComponent<eng::Canvas>();
  image(inner, "InInner", 0, 0, 5, 5);
  auto list = draw();
  ASSERT_EQ(list.quads.size(), 2u);
  expectCorners(list.quads[1], {100, 100}, {105, 105});
  // A switched-off canvas draws nothing, inner canvases included, and takes no pointer.
  canvas.getComponent<eng::Canvas>()->enabled(false);
  EXPECT_TRUE(draw().quads.empty());
  EXPECT_FALSE(eng::EventSystem::isPointerOverUI({5, 5}));
  EXPECT_FALSE(eng::EventSystem::isPointerOverUI({101, 101}));
  canvas.getComponent<eng::Canvas>()->enabled(true);
  list = draw();
  ASSERT_EQ(list.quads.size(), 2u);
  expectCorners(list.quads[1], {100, 100}, {105, 105});  // the inner canvas kept its place
  EXPECT_TRUE(eng::EventSystem::isPointerOverUI({5, 5}));
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace

// A rig carries its controls as a canvas below its turning body: the controls must stay
// where they are drawn on the screen, and a press there must reach them, however the rig
// yaws, pitches or moves.
TEST_F(GeometryTest, ACanvasBelowATurningObjectStaysFixedToTheScreen) {
  eng::SceneObject& rig = world.createObject("Rig");
  eng::SceneObject& controls = makeCanvas("Controls", true, 1);
  controls.transform().setParent(&rig.transform());
  eng::SceneObject& fire = ui(controls, "Fire", {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {200, 200}});
  fire.addComponent<eng::Image>();
  const auto atRest = draw();
  ASSERT_EQ(atRest.quads.size(), 1u);
  expectCorners(atRest.quads[0], {1680, 40}, {1880, 240});

  struct Case {
    const char* what;
    glm::vec3 position, euler;
  };
  for (const Case& c :
       {Case{"yaw 24", {0, 0, 0}, {0, 24, 0}}, Case{"yaw -35 pitch 15", {0, 0, 0}, {15, -35, 0}},
        Case{"moved and rolled", {5, 1.5f, -3}, {0, 10, 30}}}) {
    SCOPED_TRACE(c.what);
    rig.transform().localPosition(c.position);
    rig.transform().localEulerAngles(c.euler);
    const auto turned = draw();
    ASSERT_EQ(turned.quads.size(), 1u);
    expectCorners(turned.quads[0], {1680, 40}, {1880, 240});
    const eng::UiRect r = rt(fire).pixelRect();
    EXPECT_NEAR(r.x, 1680, 1e-3f);
    EXPECT_NEAR(r.y, 40, 1e-3f);
    EXPECT_EQ(eng::raycastUi({1780, 140}), &fire);
    EXPECT_EQ(eng::raycastUi({1600, 140}), nullptr);
  }
}
