/*
 * Checks how a grid layout group sizes and places its children, and when it runs again. The tests
 * share one fixture, which builds a canvas and hands out grids whose cell size and spacing are
 * fixed, so expected positions can be worked out by hand. A test changes grid settings or
 * children, calls frame() to let the layout happen, then reads the children's rectangles in canvas
 * units. Tests about re-running compare the global layoutRuns counter with a value taken after an
 * earlier frame, so that first frame must come before the baseline is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_override.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using eng::GridLayoutGroup;
using eng::TextAnchor;
using G = eng::GridLayoutGroup;
using uitest::Place;

namespace {

// The cell pitch is 110 across and 55 up. Three columns take 3 * 110 - 10 = 320, exactly the
// grid's width, so a slightly wider cell or gap would change the expected flexible results. The
// first cell from the top has its bottom at 400 - 50 = 350.
class GridLayoutTest : public uitest::UiFixture {
 protected:
  // A 320 x 400 grid at the canvas's bottom-left; cells 100 x 50 with spacing 10 x 5.
  GridLayoutGroup& makeGrid(int children) {
    eng::SceneObject& g =
        ui(canvas, "Grid" + std::to_string(++grids), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {320, 400}});
    auto& grid = g.addComponent<GridLayoutGroup>();
    grid.cellSize({100, 50});
    grid.spacing({10, 5});
    // The children start centred, moved by 7 and only 3 units in size, which matches no expected
    // cell. A child the grid fails to drive therefore shows up as a wrong position or size.
    for (int i = 0; i < children; ++i)
      ui(g, "Cell" + std::to_string(i), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {7, 7}, {3, 3}});
    return grid;
  }
  // Returns bottom-left corners in child order, leaving out inactive children. An index into the
  // result equals the child's index only while no child is inactive, and the table test relies on
  // that when it pairs got[i] with child(i).
  std::vector<glm::vec2> placements(GridLayoutGroup& grid) {
    std::vector<glm::vec2> out;
    for (const auto& child : grid.sceneObject().children())
      if (child->activeSelf()) out.push_back(rt(*child).canvasRect().min());
    return out;
  }

  eng::SceneObject& canvas = makeCanvas();
  // Numbers the grids so that each gets its own name. The table test keeps its earlier grids,
  // which lie on top of each other on the same canvas.
  int grids = 0;
};

// One table row: the grid settings to apply, the number of children to create and where each
// should end up, in child order.
struct GridCase {
  const char* name;
  G::Corner corner;
  G::Axis axis;
  G::Constraint constraint;
  int count;
  eng::RectPadding padding;
  TextAnchor alignment;
  int children;
  std::vector<glm::vec2> expected;  // bottom-left corners in canvas units
};

TEST_F(GridLayoutTest, PlacesChildrenByCornerAxisConstraintPaddingAndAlignment) {
  const auto UL = G::Corner::UpperLeft, UR = G::Corner::UpperRight, LL = G::Corner::LowerLeft,
             LR = G::Corner::LowerRight;
  const auto H = G::Axis::Horizontal, V = G::Axis::Vertical;
  const auto Flex = G::Constraint::Flexible, Cols = G::Constraint::FixedColumnCount,
             Rows = G::Constraint::FixedRowCount;
  const eng::RectPadding none{};
  // The count of 2 has no effect in the Flexible rows, where the available length decides. Padding
  // of 10 on the left leaves 310, and (310 + 10) / 110 allows two columns. With two fixed rows,
  // five children need three columns. The centred block of two columns and three rows is 210 x
  // 160, so it starts (320 - 210) / 2 = 55 from the left and (400 - 160) / 2 = 120 from the top,
  // which puts the first cell's bottom at 400 - 120 - 50 = 230.
  const GridCase cases[] = {
      {"flexible, upper left",
       UL,
       H,
       Flex,
       2,
       none,
       TextAnchor::UpperLeft,
       5,
       {{0, 350}, {110, 350}, {220, 350}, {0, 295}, {110, 295}}},
      {"upper right mirrors columns",
       UR,
       H,
       Flex,
       2,
       none,
       TextAnchor::UpperLeft,
       5,
       {{220, 350}, {110, 350}, {0, 350}, {220, 295}, {110, 295}}},
      {"lower left mirrors rows",
       LL,
       H,
       Flex,
       2,
       none,
       TextAnchor::UpperLeft,
       5,
       {{0, 295}, {110, 295}, {220, 295}, {0, 350}, {110, 350}}},
      {"lower right mirrors both",
       LR,
       H,
       Flex,
       2,
       none,
       TextAnchor::UpperLeft,
       5,
       {{220, 295}, {110, 295}, {0, 295}, {220, 350}, {110, 350}}},
      {"vertical axis fills a column first",
       UL,
       V,
       Flex,
       2,
       none,
       TextAnchor::UpperLeft,
       5,
       {{0, 350}, {0, 295}, {0, 240}, {0, 185}, {0, 130}}},
      {"two fixed columns",
       UL,
       H,
       Cols,
       2,
       none,
       TextAnchor::UpperLeft,
       5,
       {{0, 350}, {110, 350}, {0, 295}, {110, 295}, {0, 240}}},
      {"two fixed rows",
       UL,
       H,
       Rows,
       2,
       none,
       TextAnchor::UpperLeft,
       5,
       {{0, 350}, {110, 350}, {220, 350}, {0, 295}, {110, 295}}},
      {"two fixed rows, vertical axis",
       UL,
       V,
       Rows,
       2,
       none,
       TextAnchor::UpperLeft,
       5,
       {{0, 350}, {0, 295}, {110, 350}, {110, 295}, {220, 350}}},
      {"padding narrows the fit and insets",
       UL,
       H,
       Flex,
       2,
       {10, 0, 20, 0},
       TextAnchor::UpperLeft,
       5,
       {{10, 330}, {120, 330}, {10, 275}, {120, 275}, {10, 220}}},
      {"centred block",
       UL,
       H,
       Cols,
       2,
       none,
       TextAnchor::MiddleCenter,
       5,
       {{55, 230}, {165, 230}, {55, 175}, {165, 175}, {55, 120}}},
      {"lower right block",
       UL,
       H,
       Cols,
       2,
       none,
       TextAnchor::LowerRight,
       5,
       {{110, 110}, {220, 110}, {110, 55}, {220, 55}, {110, 0}}},
      {"seven in three columns from the upper right: the last sits in column 2",
       UR,
       H,
       Cols,
       3,
       none,
       TextAnchor::UpperLeft,
       7,
       {{220, 350}, {110, 350}, {0, 350}, {220, 295}, {110, 295}, {0, 295}, {220, 240}}},
  };
  for (const GridCase& c : cases) {
    GridLayoutGroup& grid = makeGrid(c.children);
    grid.startCorner(c.corner);
    grid.startAxis(c.axis);
    grid.constraint(c.constraint);
    grid.constraintCount(c.count);
    grid.padding(c.padding);
    grid.childAlignment(c.alignment);
    frame();
    const auto got = placements(grid);
    // Fatal on purpose: the loop below indexes both lists by the same i, so a difference in length
    // must stop the test here.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-3f) << c.name << " child " << i;
      EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-3f) << c.name << " child " << i;
      EXPECT_EQ(rt(*grid.sceneObject().child(i)).size(), glm::vec2(100, 50)) << c.name;
    }
  }
}

TEST_F(GridLayoutTest, ReportsItsSizesAndDrivesItsChildren) {
  GridLayoutGroup& grid = makeGrid(5);
  grid.padding({4, 6, 1, 2});
  frame();
  // Flexible: one column at least, ceil(sqrt(5)) = 3 preferred; two columns fit the
  // 320 width less padding, so three rows.
  EXPECT_FLOAT_EQ(grid.minWidth(), 10 + 100);
  // The preferred width counts three columns although only two fit: 10 + 320 = 330 is more than
  // the grid's 320.
  EXPECT_FLOAT_EQ(grid.preferredWidth(), 10 + 3 * 110 - 10);
  EXPECT_FLOAT_EQ(grid.flexibleWidth(), -1);
  EXPECT_FLOAT_EQ(grid.preferredHeight(), 3 + 3 * 55 - 5);
  grid.constraint(G::Constraint::FixedColumnCount);
  grid.constraintCount(0);  // refused: at least one column
  EXPECT_EQ(grid.constraintCount(), 1);
  frame();
  // One column puts the five children in five rows, so the height becomes 3 + 5 * 55 - 5 = 273.
  EXPECT_FLOAT_EQ(grid.preferredWidth(), 10 + 100);
  EXPECT_FLOAT_EQ(grid.preferredHeight(), 3 + 5 * 55 - 5);
  const eng::RectTransform& first = rt(*grid.sceneObject().child(0));
  EXPECT_EQ(first.drivenBy().get(), &grid);
  // The mask keeps only the three flags of interest, so further driven flags on the child do not
  // fail the check.
  EXPECT_EQ(
      first.drivenProperties() & (eng::kDrivenAnchors | eng::kDrivenAnchoredPosition | eng::kDrivenSizeDelta),
      static_cast<std::uint32_t>(eng::kDrivenAnchors | eng::kDrivenAnchoredPosition | eng::kDrivenSizeDelta));
  EXPECT_EQ(first.anchorMin(), glm::vec2(0, 1));
}

TEST_F(GridLayoutTest, SkipsInactiveAndIgnoredChildrenAndRelaysOutOnlyOnChange) {
  GridLayoutGroup& grid = makeGrid(4);
  eng::SceneObject& g = grid.sceneObject();
  frame();
  // Two ways out of the layout are tried together: child 0 is inactive, while child 1 stays active
  // but asks to be ignored.
  g.child(0)->setActive(false);
  g.child(1)->addComponent<eng::LayoutOverride>().ignoreLayout(true);
  frame();
  // The two left take the first two cells.
  EXPECT_EQ(rt(*g.child(2)).canvasRect().min(), glm::vec2(0, 350));
  EXPECT_EQ(rt(*g.child(3)).canvasRect().min(), glm::vec2(110, 350));

  // The counter is shared and keeps growing, so only its difference from this baseline means
  // anything.
  const auto runs = eng::UiStats::get().layoutRuns;
  frame();
  frame();
  EXPECT_EQ(eng::UiStats::get().layoutRuns, runs) << "nothing changed, so nothing ran";

  ui(g, "Late");  // a new child is placed in the next frame
  frame();
  EXPECT_GT(eng::UiStats::get().layoutRuns, runs);
  EXPECT_EQ(rt(*g.child(4)).canvasRect().min(), glm::vec2(220, 350));

  // A wider grid (its parent grew) fits more per row.
  rt(g).sizeDelta({540, 400});
  frame();
  EXPECT_EQ(rt(*g.child(4)).canvasRect().min(), glm::vec2(220, 350));
  // At a width of 540, (540 + 10) / 110 = 5 columns fit. Children 2 to 6 are the five that take
  // part, so the last stands at 4 * 110 = 440 in the top row. In the old three columns it would
  // have wrapped.
  ui(g, "Fourth");
  ui(g, "Fifth");
  frame();
  EXPECT_EQ(rt(*g.child(6)).canvasRect().min(), glm::vec2(440, 350));
}

TEST_F(GridLayoutTest, OnlyChangesALayoutReadsRunIt) {
  GridLayoutGroup& grid = makeGrid(2);
  auto& inCell = grid.sceneObject().child(0)->addComponent<eng::Text>();
  auto& elsewhere = ui(canvas, "Score").addComponent<eng::Text>();
  frame();
  auto runs = eng::UiStats::get().layoutRuns;
  elsewhere.text("Score:85/300");  // a HUD label: no group reads its size
  frame();
  EXPECT_EQ(eng::UiStats::get().layoutRuns, runs);
  inCell.text("Level 12");  // a cell's text: its grid may need to know
  frame();
  // Exactly one more run: a single text change must not set off several.
  EXPECT_EQ(eng::UiStats::get().layoutRuns, runs + 1);
  runs = eng::UiStats::get().layoutRuns;
  grid.spacing({10, 5});  // the same value: nothing to do
  frame();
  EXPECT_EQ(eng::UiStats::get().layoutRuns, runs);
}

// No frame() comes between creating the children and reading them, so the forced rebuild has to do
// the placing by itself.
TEST_F(GridLayoutTest, ForcedRebuildPlacesChildrenWithinTheSameFrame) {
  GridLayoutGroup& grid = makeGrid(0);
  frame();
  eng::SceneObject& a = ui(grid.sceneObject(), "A");
  eng::SceneObject& b = ui(grid.sceneObject(), "B");
  eng::LayoutRebuilder::forceRebuild(grid.sceneObject());
  EXPECT_EQ(rt(a).canvasRect().min(), glm::vec2(0, 350));
  EXPECT_EQ(rt(b).canvasRect().min(), glm::vec2(110, 350));
}

}  // namespace
