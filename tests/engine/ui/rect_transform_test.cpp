/*
 * Checks the rectangle arithmetic of UI objects: how anchors, pivot, anchored position and size
 * delta give a rectangle in canvas units, and how the canvas scale turns that into pixels. Further
 * tests go the other way, from Transform changes back to the anchored position, and through
 * rotation and scale to hit testing. Most compare a rectangle with hand-computed numbers for a
 * 1920 x 1080 canvas. Where the screen size changes, setResolution comes first and frame() after
 * it, before the results are read. The scaler test at the end needs no canvas and calls
 * computeScale directly.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "ui_fixture.h"

using eng::RectTransform;
using eng::UiRect;
using uitest::Place;

namespace {

// Compares with a tolerance, since anchors and scales bring in rounding. The label tells which
// table row or object failed.
void expectRect(const UiRect& got, const UiRect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

struct PlacementCase {
  const char* name;
  Place place;
  UiRect canvasRect;  // in canvas units, origin at the canvas's bottom-left
};

class RectTransformTest : public uitest::UiFixture {};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesInTheCanvas) {
  // The anchors pick a point or span of the parent, the position moves the pivot from there, and
  // the size delta is added to the span. For "centre moved" the pivot lands at (960 + 100, 540 -
  // 50) = (1060, 490), and taking off half of 200 x 100 gives (960, 440). For the 10/20 inset the
  // width is 1920 - 20 = 1900, with the centre pivot leaving 10 on each side.
  const PlacementCase cases[] = {
      {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {860, 490, 200, 100}},
      {"centre moved",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}},
       {960, 440, 200, 100}},
      {"stretch all", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1920, 1080}},
      {"stretch inset 10/20", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {10, 20, 1900, 1040}},
      {"top-right corner, pivot top-right",
       {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
       {1810, 1020, 100, 50}},
      {"bottom-left corner, pivot bottom-left", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {64, 32}}, {5, 5, 64, 32}},
      {"top stretch bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, {0, 960, 1920, 120}},
      {"left column, pivot centre", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {150, 0}, {300, 0}}, {0, 0, 300, 1080}},
  };
  eng::SceneObject& canvas = makeCanvas();
  for (const auto& c : cases) {
    eng::SceneObject& o = ui(canvas, c.name, c.place);
    expectRect(rt(o).canvasRect(), c.canvasRect, c.name);
    // Canvas units are pixels at the reference resolution.
    expectRect(rt(o).pixelRect(), c.canvasRect, c.name);
  }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentAndItsPivot) {
  eng::SceneObject& canvas = makeCanvas();
  // A 600 x 400 panel whose pivot is its bottom-left corner, at the canvas centre.
  eng::SceneObject& panel = ui(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {600, 400}});
  eng::SceneObject& fill = ui(panel, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
  eng::SceneObject& corner = ui(panel, "Corner", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}});
  // Hangs from the middle of the top edge of Fill, which is at (1260, 930). Going 5 down and 30
  // for its height gives y = 895, and half its width to the left gives x = 1210.
  eng::SceneObject& deep = ui(fill, "Deep", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -5}, {100, 30}});
  expectRect(rt(panel).canvasRect(), {960, 540, 600, 400}, "panel");
  expectRect(rt(fill).canvasRect(), {970, 550, 580, 380}, "fill");
  expectRect(rt(corner).canvasRect(), {1510, 540, 50, 50}, "corner");
  expectRect(rt(deep).canvasRect(), {1210, 895, 100, 30}, "deep");
  // The local rectangle is relative to the object's own pivot.
  expectRect(rt(panel).rect(), {0, 0, 600, 400}, "panel local");
  // With the pivot in the middle of the top edge, the local rectangle runs from -50 to 50 across
  // and from -30 to 0 up.
  expectRect(rt(deep).rect(), {-50, -30, 100, 30}, "deep local");
}

TEST_F(RectTransformTest, HeightMatchingScalerKeepsCanvasUnitsAcrossScreens) {
  struct ScreenCase {
    int w, h;
    float canvasWidth;
    float scale;
  };
  // The scale is the screen height divided by 1080, and the canvas width is the screen width
  // divided by that scale. For 1024 x 768 the scale is about 0.711, so the canvas is 1440 wide
  // while its height stays 1080.
  const ScreenCase screens[] = {{1920, 1080, 1920, 1},
                                {1280, 720, 1920, 2.0f / 3.0f},
                                {2340, 1080, 2340, 1},
                                {1024, 768, 1440, 768.0f / 1080.0f},
                                {3840, 2160, 1920, 2}};
  eng::SceneObject& canvasObject = makeCanvas();
  eng::Canvas& canvas = *canvasObject.getComponent<eng::Canvas>();
  eng::SceneObject& stretched =
      ui(canvasObject, "Stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
  eng::SceneObject& topRight = ui(canvasObject, "TopRight", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100}});
  eng::SceneObject& child = ui(stretched, "Child", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 40}});
  for (const auto& s : screens) {
    eng::Screen::setResolution(s.w, s.h);
    frame();
    const std::string what = std::to_string(s.w) + "x" + std::to_string(s.h);
    EXPECT_NEAR(canvas.size().y, 1080, 1e-2f) << what;
    EXPECT_NEAR(canvas.size().x, s.canvasWidth, 1e-2f) << what;
    EXPECT_NEAR(canvas.scaleFactor(), s.scale, 1e-4f) << what;
    expectRect(rt(stretched).canvasRect(), {50, 50, s.canvasWidth - 100, 980}, what.c_str());
    expectRect(rt(topRight).canvasRect(), {s.canvasWidth - 200, 980, 200, 100}, what.c_str());
    // Stretched begins 50 in from the canvas corner, and the child adds its own 10.
    expectRect(rt(child).canvasRect(), {60, 60, 40, 40}, what.c_str());
    // Pixels are canvas units times the scale, from the screen's bottom-left.
    expectRect(rt(topRight).pixelRect(),
               {(s.canvasWidth - 200) * s.scale, 980 * s.scale, 200 * s.scale, 100 * s.scale}, what.c_str());
  }
}

// Keep rectangle queries out of this test: with one before the position reads, it could no longer
// tell whether frame() alone updates the Transform.
TEST_F(RectTransformTest, TransformFollowsAfterAResizeWithoutAnyQuery) {
  eng::SceneObject& canvas = makeCanvas("Canvas", false);  // one unit per pixel
  eng::SceneObject& right = ui(canvas, "Right", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {100, 100}});
  frame();
  // The position is that of the pivot, 50 left of the right edge: 1920 - 50 = 1870, and 1000 - 50
  // = 950 after the resize.
  EXPECT_FLOAT_EQ(right.transform().position().x, 1870);
  eng::Screen::setResolution(1000, 500);
  frame();
  // Code reading the Transform (a tween, a wheel) sees the new place without asking the rectangle.
  EXPECT_FLOAT_EQ(right.transform().position().x, 950);
  EXPECT_FLOAT_EQ(right.transform().position().y, 250);
}

TEST_F(RectTransformTest, DirectTransformMovesAreKeptAsAnchoredPosition) {
  eng::SceneObject& canvas = makeCanvas();
  eng::SceneObject& content = ui(canvas, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 2000}});
  frame();
  // A drag panel moves the Transform's local position directly.
  glm::vec3 p = content.transform().localPosition();
  content.transform().localPosition(p + glm::vec3(0, 300, 0));
  // Read before the next frame(), so the move must already show in the anchored position here. The
  // check after frame() makes sure that layout does not put the object back.
  EXPECT_FLOAT_EQ(rt(content).anchoredPosition().y, 300);
  frame();
  EXPECT_FLOAT_EQ(content.transform().localPosition().y, p.y + 300);
  // A resize keeps the move: it stays 300 above the top edge.
  eng::Screen::setResolution(2400, 1080);
  frame();
  EXPECT_NEAR(rt(content).canvasRect().yMax(), 1080 + 300, 1e-3f);
  rt(content).anchoredPosition({0, 0});
  // Both anchor and pivot are at the top, so a zero position brings the upper edge back to 1080,
  // without another frame().
  EXPECT_NEAR(rt(content).canvasRect().yMax(), 1080, 1e-3f);
}

TEST_F(RectTransformTest, SizeAndEdgeHelpersKeepAnchors) {
  eng::SceneObject& canvas = makeCanvas();
  eng::SceneObject& bar = ui(canvas, "Bar", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-200, 40}});
  rt(bar).setSizeAlongAxis(0, 500);
  // The bar grows and shrinks about its centre pivot at (960, 540): 960 - 250 = 710 here, and 960
  // - 156 = 804 for the next size.
  expectRect(rt(bar).canvasRect(), {710, 520, 500, 40}, "sized");
  rt(bar).size({312, 60});
  expectRect(rt(bar).canvasRect(), {804, 510, 312, 60}, "size both");
  // The uneven pivot makes sure that edge distances are measured to the rectangle's sides and not
  // to its pivot. From the top, y is 1080 - 20 - 50 = 1010.
  eng::SceneObject& cell = ui(canvas, "Cell", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {10, 10}});
  rt(cell).placeFromParentEdge(eng::RectEdge::Left, 30, 100);
  rt(cell).placeFromParentEdge(eng::RectEdge::Top, 20, 50);
  expectRect(rt(cell).canvasRect(), {30, 1010, 100, 50}, "from edges");
  rt(cell).placeFromParentEdge(eng::RectEdge::Right, 0, 100);
  rt(cell).placeFromParentEdge(eng::RectEdge::Bottom, 0, 50);
  expectRect(rt(cell).canvasRect(), {1820, 0, 100, 50}, "from far edges");
}

TEST_F(RectTransformTest, RotationAndScaleOfTheTransformReachTheCorners) {
  eng::SceneObject& canvas = makeCanvas();
  eng::SceneObject& o = ui(canvas, "Spun", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 20}});
  o.transform().localEulerAngles({0, 0, 90});
  o.transform().localScale({2, 2, 1});
  // Doubling gives 80 x 40 and the quarter turn swaps the sides to 40 x 80 around the pivot at
  // (100, 100), so the range is 80 to 120 across and 60 to 140 up.
  expectRect(rt(o).pixelRect(), {80, 60, 40, 80}, "turned a quarter and doubled");
  // These two points would give the opposite answers without the rotation, so together they show
  // that hit testing follows it.
  EXPECT_TRUE(rt(o).containsScreenPoint({100, 135}));
  EXPECT_FALSE(rt(o).containsScreenPoint({135, 100}));
  o.transform().localScale({0, 0, 1});
  glm::vec2 local;
  EXPECT_FALSE(rt(o).screenToLocal({100, 100}, local));  // a flattened object cannot be hit
}

TEST(CanvasScalerTest, UnusableSettingsFallBackToOneWithOneLine) {
  eng::World world;
  // Must exist before the calls below, so that it catches the error they log.
  eng::LogCapture log;
  auto& o = world.createObject("Canvas");
  auto& scaler = o.addComponent<eng::CanvasScaler>();
  EXPECT_FLOAT_EQ(scaler.computeScale(0, 0), 1);  // a minimised window
  scaler.referenceResolution({0, 1080});
  EXPECT_FLOAT_EQ(scaler.computeScale(1920, 1080), 1);
  EXPECT_FLOAT_EQ(scaler.computeScale(1280, 720), 1);
  // Two calls met the unusable reference width, yet only one error is logged. The zero-sized
  // screen before them adds none.
  EXPECT_EQ(log.errors().size(), 1u);
  scaler.referenceResolution({1920, 1080});
  scaler.matchWidthOrHeight(0);  // follow the width
  // Only the width counts here: 960 / 1920 = 0.5, although the height alone would give 1.
  EXPECT_FLOAT_EQ(scaler.computeScale(960, 1080), 0.5f);
  scaler.matchWidthOrHeight(0.5f);  // halfway in log space
  // The width ratio is 2 and the height ratio 1. Halfway between their logarithms is the square
  // root of 2, about 1.414, where a plain average would give 1.5.
  EXPECT_NEAR(scaler.computeScale(3840, 1080), std::sqrt(2.0f), 1e-5f);
}

}  // namespace
