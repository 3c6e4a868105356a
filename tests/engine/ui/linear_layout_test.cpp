/*
 * Checks how row and column layout groups divide their length among children and place them across
 * it. Each child carries a LayoutOverride that states its sizes, so the results depend on plain
 * numbers and not on content. A test builds a group on the shared canvas, sets it up, calls
 * frame() and compares the children's canvas rectangles. Groups sit at the canvas origin, so
 * canvas coordinates are also the group's own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/layout_override.h"
#include "engine/ui/linear_layout_group.h"
#include "ui_fixture.h"

using eng::TextAnchor;

namespace {

// Sizes along the row. A flexible value of -1 takes no share of the leftover unless the group
// forces its children to expand.
struct ChildSpec {
  float min, preferred, flexible;
};

struct RowCase {
  const char* name;
  float width;
  eng::RectPadding padding;
  float spacing;
  bool forceExpandWidth;
  bool forceExpandHeight;
  TextAnchor alignment;
  std::vector<ChildSpec> children;
  // These are pairs, not points: x holds the position and y the length.
  std::vector<glm::vec2> xAndWidth;  // per child, in the row's units from its left edge
  glm::vec2 yAndHeight;              // every child, from the row's bottom edge
};

class LinearLayoutTest : public uitest::UiFixture {
 protected:
  eng::SceneObject& canvas = makeCanvas();
};

TEST_F(LinearLayoutTest, RowsShareTheirLengthByPreferredAndFlexibleSizes) {
  const eng::RectPadding pad5{5, 5, 5, 5};
  // In the first row 600 - 10 padding - 20 spacing leaves 570. The preferred widths take 350, and
  // the flexible child gets the other 220, making it 420 wide. Forced expansion splits that 220
  // into three equal parts. The centred block is 370 long in 590, so it starts at 5 + 110 = 115.
  // In the last row 200 lies a quarter of the way from the minimum total 150 to the preferred 350,
  // so the widths are 50 + 50 / 4 = 62.5, 50 + 150 / 4 = 87.5 and 50.
  const RowCase cases[] = {
      {"leftover goes to the flexible child",
       600,
       pad5,
       10,
       false,
       true,
       TextAnchor::UpperLeft,
       {{0, 100, -1}, {0, 200, 1}, {0, 50, -1}},
       {{5, 100}, {115, 420}, {545, 50}},
       {5, 90}},
      {"force expand makes every child share",
       600,
       pad5,
       10,
       true,
       true,
       TextAnchor::UpperLeft,
       {{0, 100, -1}, {0, 200, 1}, {0, 50, -1}},
       {{5, 100 + 220 / 3.0f},
        {115 + 220 / 3.0f, 200 + 220 / 3.0f},
        {125 + 440 / 3.0f + 200, 50 + 220 / 3.0f}},
       {5, 90}},
      {"nothing flexible: the block is aligned",
       600,
       pad5,
       10,
       false,
       false,
       TextAnchor::MiddleCenter,
       {{0, 100, -1}, {0, 200, -1}, {0, 50, -1}},
       {{115, 100}, {225, 200}, {435, 50}},
       {30, 40}},
      {"short of room: shrink towards the minimums",
       200,
       {},
       0,
       false,
       false,
       TextAnchor::UpperLeft,
       {{50, 100, -1}, {50, 200, -1}, {50, 50, -1}},
       {{0, 62.5f}, {62.5f, 87.5f}, {150, 50}},
       {60, 40}},
  };
  int n = 0;
  for (const RowCase& c : cases) {
    eng::SceneObject& row =
        ui(canvas, "Row" + std::to_string(++n), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {c.width, 100}});
    auto& group = row.addComponent<eng::HorizontalLayoutGroup>();
    group.padding(c.padding);
    group.spacing(c.spacing);
    group.childForceExpandWidth(c.forceExpandWidth);
    group.childForceExpandHeight(c.forceExpandHeight);
    group.childAlignment(c.alignment);
    for (const ChildSpec& s : c.children) {
      auto& o = ui(row, "Child").addComponent<eng::LayoutOverride>();
      o.minWidth(s.min);
      o.preferredWidth(s.preferred);
      o.flexibleWidth(s.flexible);
      // Shows only where height is not forced to expand; otherwise the children fill the 90 left
      // inside the padding.
      o.preferredHeight(40);
    }
    frame();
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      const eng::UiRect r = rt(*row.child(i)).canvasRect();
      EXPECT_NEAR(r.x, c.xAndWidth[i].x, 1e-3f) << c.name << " child " << i;
      EXPECT_NEAR(r.width, c.xAndWidth[i].y, 1e-3f) << c.name << " child " << i;
      EXPECT_NEAR(r.y, c.yAndHeight.x, 1e-3f) << c.name << " child " << i;
      EXPECT_NEAR(r.height, c.yAndHeight.y, 1e-3f) << c.name << " child " << i;
    }
  }
}

TEST_F(LinearLayoutTest, ColumnsStackDownwardsAndReportTheirHeight) {
  eng::SceneObject& column = ui(canvas, "Column", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 300}});
  auto& group = column.addComponent<eng::VerticalLayoutGroup>();
  group.spacing(5);
  group.childForceExpandHeight(false);
  for (int i = 0; i < 3; ++i) ui(column, "Item").addComponent<eng::LayoutOverride>().preferredHeight(50);
  frame();
  // The first item ends 50 below the top at 300 - 50 = 250, and each next one is 50 + 5 lower.
  const float bottoms[] = {250, 195, 140};
  for (int i = 0; i < 3; ++i) {
    const eng::UiRect r = rt(*column.child(static_cast<std::size_t>(i))).canvasRect();
    EXPECT_EQ(r, eng::UiRect(0, bottoms[i], 200, 50)) << i;
  }
  // Three items of 50 and two gaps of 5.
  EXPECT_FLOAT_EQ(group.preferredHeight(), 160);
  EXPECT_FLOAT_EQ(group.flexibleHeight(), 0);
  // Children the group does not size keep theirs and are only moved.
  group.childControlWidth(false);
  rt(*column.child(0)).sizeDelta({80, 10});
  group.childAlignment(TextAnchor::UpperRight);
  frame();
  // The child keeps its own width of 80 and moves to the right edge, 200 - 80 = 120. Its height is
  // still controlled, so it stays 50 and the 10 set above is not used.
  EXPECT_EQ(rt(*column.child(0)).canvasRect(), eng::UiRect(120, 250, 80, 50));
}

}  // namespace
