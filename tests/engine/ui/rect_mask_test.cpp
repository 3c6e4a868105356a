// A RectMask keeps what lies below it inside its rectangle: quads are scissored to it (and
// left out when wholly outside), nested masks intersect, and the pointer reaches a masked
// child only inside the mask; outside, a press falls to what is behind.
#include "engine/ui/rect_mask.h"

#include <gtest/gtest.h>

#include "engine/render/ui_draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_runtime.h"
#include "pointer_recorder.h"
#include "ui_fixture.h"

namespace {

using uitest::ClickRecorder;
using uitest::pointerJournal;
using Lines = std::vector<std::string>;

class RectMaskTest : public uitest::UiFixture {
 protected:
  RectMaskTest() { pointerJournal().clear(); }

  // An image at a pixel rectangle of its parent (the canvas is one unit per pixel at 1920 x 1080).
  eng::SceneObject& box(eng::SceneObject& parent, const std::string& name, float x, float y, float w, float h,
                        eng::Color color = eng::Color::white()) {
    eng::SceneObject& o = ui(parent, name, {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}});
    o.addComponent<eng::Image>().color(color);
    return o;
  }
  // The quads drawn in `color`, in draw order.
  std::vector<eng::UiQuad> quadsOf(eng::Color color) {
    eng::UiDrawList list;
    eng::collectUiDrawList(list);
    std::vector<eng::UiQuad> out;
    for (const eng::UiQuad& q : list.quads)
      if (q.color == color) out.push_back(q);
    return out;
  }
  static void expectClip(const eng::UiQuad& q, eng::PixelRect want) {
    ASSERT_TRUE(q.clipped);
    EXPECT_EQ(q.clip.x, want.x);
    EXPECT_EQ(q.clip.y, want.y);
    EXPECT_EQ(q.clip.width, want.width);
    EXPECT_EQ(q.clip.height, want.height);
  }

  eng::SceneObject& es = makeEventSystem();
  eng::SceneObject& canvas = makeCanvas();
  const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
};

TEST_F(RectMaskTest, ChildrenAreScissoredToTheMaskAndLeftOutWhenWhollyOutside) {
  eng::SceneObject& frameObj = box(canvas, "Frame", 100, 100, 200, 200, grey);
  auto& mask = frameObj.addComponent<eng::RectMask>();
  eng::SceneObject& acrossObj = box(frameObj, "Across", 150, 50, 100, 50, red);      // 250..350 x 150..200
  eng::SceneObject& outsideObj = box(frameObj, "Outside", 300, 300, 50, 50, green);  // 400..450: outside
  eng::SceneObject& inner = box(frameObj, "Inner", 0, 0, 100, 100);
  inner.addComponent<eng::RectMask>();
  box(inner, "Deep", 50, 50, 200, 200, blue);  // narrowed to both masks: 100..200 x 100..200
  frame();

  auto across = quadsOf(red);
  ASSERT_EQ(across.size(), 1u);
  expectClip(across[0], {100, 100, 200, 200});
  EXPECT_TRUE(quadsOf(green).empty()) << "nothing of it shows, so nothing is drawn";
  EXPECT_EQ(eng::visiblePixelRect(acrossObj), eng::UiRect(250, 150, 50, 50)) << "the half inside the frame";
  EXPECT_EQ(eng::visiblePixelRect(outsideObj).width, 0);
  auto deep = quadsOf(blue);
  ASSERT_EQ(deep.size(), 1u);
  expectClip(deep[0], {100, 100, 100, 100});
  auto own = quadsOf(grey);
  ASSERT_EQ(own.size(), 1u);
  expectClip(own[0], {100, 100, 200, 200});

  // The list moves inside the mask (a scroll): the clip stays where the frame is.
  rt(*frameObj.child(0)).anchoredPosition({150, 100});
  frame();
  across = quadsOf(red);
  ASSERT_EQ(across.size(), 1u);
  expectClip(across[0], {100, 100, 200, 200});
  EXPECT_EQ(across[0].corners[0], glm::vec2(250, 200));

  mask.enabled(false);
  frame();
  ASSERT_EQ(quadsOf(red).size(), 1u);
  EXPECT_FALSE(quadsOf(red)[0].clipped) << "a switched-off mask clips nothing";
  EXPECT_EQ(quadsOf(green).size(), 1u);
}

TEST_F(RectMaskTest, APressOutsideTheMaskFallsToWhatIsBehind) {
  eng::SceneObject& behind = box(canvas, "Behind", 0, 0, 1920, 1080);
  behind.addComponent<ClickRecorder>();
  eng::SceneObject& list = ui(canvas, "List", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
  list.addComponent<eng::RectMask>();
  eng::SceneObject& row = box(list, "Row", 0, 150, 200, 100);  // 100..300 x 250..350: top half clipped
  row.addComponent<ClickRecorder>();
  frame();

  struct Case {
    glm::vec2 at;
    eng::SceneObject* hit;
  } cases[] = {{{200, 280}, &row}, {{200, 320}, &behind}, {{200, 50}, &behind}};
  for (const Case& c : cases) EXPECT_EQ(eng::raycastUi(c.at), c.hit) << c.at.x << "," << c.at.y;

  press(200, 320);
  release(200, 320);
  press(200, 280);
  release(200, 280);
  EXPECT_EQ(pointerJournal(), (Lines{"Behind.click", "Row.click"}));
}

TEST_F(RectMaskTest, AMaskWithNoAreaHidesAndBlocksEverythingBelow) {
  eng::SceneObject& behind = box(canvas, "Behind", 0, 0, 1920, 1080, grey);
  eng::SceneObject& outer = ui(canvas, "Outer", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
  outer.addComponent<eng::RectMask>();
  eng::SceneObject& inner = ui(outer, "Inner", {{0, 0}, {0, 0}, {0, 0}, {500, 500}, {100, 100}});
  inner.addComponent<eng::RectMask>();  // does not meet the outer mask at all
  box(inner, "Child", 0, 0, 100, 100, red);
  frame();
  EXPECT_TRUE(quadsOf(red).empty());
  EXPECT_EQ(eng::raycastUi({550, 550}), &behind);
}

}  // namespace
