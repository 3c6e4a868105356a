// The kit's layout groups on the toolkit's layout pass: the auto grid and the wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "engine/ui/layout_rebuilder.h"
#include "kit/gui_fixture.h"
#include "kit/layout/olo_auto_grid_layout_group.h"
#include "kit/layout/olo_wheel_layout_group.h"

namespace {

using farshot::Olo_AutoGridLayoutGroup;
using farshot::Olo_WheelLayoutGroup;
using Grid = Olo_AutoGridLayoutGroup;

class LayoutGroupsTest : public kittest::GuiFixture {
 protected:
  // A group object of `size` under the canvas with `n` children of 10 x 10, laid out by
  // one frame. Its pivot is its top-left corner, so child places read from there.
  template <class G>
  G& makeGroup(glm::vec2 size, int n, void (*setup)(G&)) {
    // Anchored to the canvas corner with its pivot at the top left, so a child's local y is 0 at
    // the group's top edge and negative below it.
    eng::SceneObject& o = ui(canvas, "Group", {{0, 0}, {0, 0}, {0, 1}, {100, 900}, size});
    // Kept inactive until the children and settings are in place, so the one frame lays out the
    // finished group.
    o.setActive(false);
    for (int i = 0; i < n; ++i)
      ui(o, "C" + std::to_string(i), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    G& g = o.addComponent<G>();
    // The set-up is a plain function pointer, so that a lambda passed in cannot capture anything.
    setup(g);
    o.setActive(true);
    frame();
    return g;
  }
  // A child's rectangle from the group's top-left: x right, y down.
  static eng::UiRect cellOf(const eng::LayoutGroup& g, int i) {
    const eng::RectTransform& c = rt(*g.sceneObject().child(static_cast<std::size_t>(i)));
    const eng::UiRect r = c.rect();
    c.sync();
    const glm::vec3 p = c.transform().localPosition();
    // The left edge is the child's position plus its rectangle's x. The top edge is found the same
    // way and negated, since y points up. A 10 x 10 child with its pivot in the middle at (5, -5)
    // has a rectangle starting at (-5, -5), which gives (0, 0).
    return {p.x + r.x, -(p.y + r.y + r.height), r.width, r.height};
  }
};

struct GridCase {
  const char* what;
  Grid::Constraint constraint;
  int count;
  int n;
  glm::vec2 size;
  glm::vec2 cell;
  glm::vec2 spacing;
  bool xAuto, yAuto;
  // The corner decides where counting starts. Child 6 in 3 columns is in row 2, column 0: from the
  // upper left that is x = 0, from the upper right 320 - 100 = 220.
  Grid::Corner corner;
  // Horizontal fills a row first, vertical a column. With 7 children in 3 columns and 3 rows,
  // child 4 filled vertically is in column 1, row 1, at x = 100 + 10.
  Grid::Axis axis;
  // The cell size after layout. An automatic side becomes the group's extent less the gaps,
  // divided by the count: (320 - 2 x 10) / 3 = 100. The other side keeps what was set.
  glm::vec2 cellAfter;
  // The count that is not fixed follows from the children: 7 in 3 columns need 3 rows, and 5 in 2
  // rows need 3 columns. With no children it is 0.
  int minColumns, minRows;
  // Is -1 when there are no children to look at.
  int probe;          // a child whose place is checked
  glm::vec2 probeAt;  // its top-left from the group's top-left
};

TEST_F(LayoutGroupsTest, AutoGridPlacesCellsAndSizesThemFromTheRectangle) {
  using C = Grid::Constraint;
  using K = Grid::Corner;
  using A = Grid::Axis;
  // In the flexible case the count of 2 is ignored, and child 2 is at 2 x (40 + 5) = 90. With
  // fixed rows and no children there are 0 columns to share the width, so the cell stays 70 wide,
  // while the height is still divided among 2 rows: (300 - 4) / 2 = 148. In the last case the gaps
  // take 30 of the 20 available, and the width stops at 0 instead of going negative; child 1 then
  // stands one gap along, at 10.
  const GridCase cases[] = {
      {"3 fixed columns, auto width",
       C::FixedColumnCount,
       3,
       7,
       {320, 400},
       {50, 50},
       {10, 0},
       true,
       false,
       K::UpperLeft,
       A::Horizontal,
       {100, 50},
       3,
       3,
       6,
       {0, 100}},
      {"the same from the upper right",
       C::FixedColumnCount,
       3,
       7,
       {320, 400},
       {50, 50},
       {10, 0},
       true,
       false,
       K::UpperRight,
       A::Horizontal,
       {100, 50},
       3,
       3,
       6,
       {220, 100}},
      {"lower left, vertical",
       C::FixedColumnCount,
       3,
       7,
       {320, 400},
       {50, 50},
       {10, 0},
       true,
       false,
       K::LowerLeft,
       A::Vertical,
       {100, 50},
       3,
       3,
       4,
       {110, 50}},
      {"flexible, auto width: one column the whole width",
       C::Flexible,
       2,
       5,
       {300, 400},
       {40, 40},
       {5, 5},
       true,
       false,
       K::UpperLeft,
       A::Horizontal,
       {300, 40},
       1,
       5,
       2,
       {0, 90}},
      {"2 fixed rows, auto height",
       C::FixedRowCount,
       2,
       5,
       {400, 210},
       {60, 60},
       {0, 10},
       false,
       true,
       K::UpperLeft,
       A::Horizontal,
       {60, 100},
       3,
       2,
       4,
       {60, 110}},
      {"both auto",
       C::FixedColumnCount,
       2,
       4,
       {200, 100},
       {1, 1},
       {0, 0},
       true,
       true,
       K::UpperLeft,
       A::Horizontal,
       {100, 50},
       2,
       2,
       3,
       {100, 50}},
      {"fixed, no auto",
       C::FixedColumnCount,
       2,
       3,
       {500, 500},
       {30, 20},
       {5, 5},
       false,
       false,
       K::UpperLeft,
       A::Horizontal,
       {30, 20},
       2,
       2,
       2,
       {0, 25}},
      // The count-0 cases: nothing to divide among, the cell keeps its size.
      {"fixed rows, no children, auto width",
       C::FixedRowCount,
       2,
       0,
       {300, 300},
       {70, 80},
       {4, 4},
       true,
       true,
       K::UpperLeft,
       A::Horizontal,
       {70, 148},
       0,
       2,
       -1,
       {}},
      {"fixed columns, no children, auto height",
       C::FixedColumnCount,
       3,
       0,
       {300, 300},
       {70, 80},
       {4, 4},
       true,
       true,
       K::UpperLeft,
       A::Horizontal,
       {(300 - 8) / 3.0f, 80},
       3,
       0,
       -1,
       {}},
      {"a rectangle smaller than its spacing",
       C::FixedColumnCount,
       4,
       4,
       {20, 20},
       {5, 5},
       {10, 0},
       true,
       false,
       K::UpperLeft,
       A::Horizontal,
       {0, 5},
       4,
       1,
       1,
       {10, 0}},
  };
  for (const GridCase& k : cases) {
    // Static, so that the set-up lambda can read it without a capture. It is pointed at the new
    // case before each group is built.
    static const GridCase* current;
    current = &k;
    Grid& g = makeGroup<Grid>(k.size, k.n, [](Grid& grid) {
      grid.constraint(current->constraint);
      grid.constraintCount(current->count);
      grid.cellSize(current->cell);
      grid.spacing(current->spacing);
      grid.m_xAuto = current->xAuto;
      grid.m_yAuto = current->yAuto;
      grid.startCorner(current->corner);
      grid.startAxis(current->axis);
    });
    EXPECT_NEAR(g.cellSize().x, k.cellAfter.x, 1e-3f) << k.what;
    EXPECT_NEAR(g.cellSize().y, k.cellAfter.y, 1e-3f) << k.what;
    // Names the likeliest cause of a wrong size, a division by a count of 0.
    EXPECT_FALSE(std::isnan(g.cellSize().x) || std::isnan(g.cellSize().y)) << k.what;
    EXPECT_EQ(g.minColumns(), k.minColumns) << k.what;
    EXPECT_EQ(g.minRows(), k.minRows) << k.what;
    if (k.probe >= 0) {
      const eng::UiRect r = cellOf(g, k.probe);
      EXPECT_NEAR(r.x, k.probeAt.x, 1e-3f) << k.what;
      EXPECT_NEAR(r.y, k.probeAt.y, 1e-3f) << k.what;
      EXPECT_NEAR(r.width, g.cellSize().x, 1e-3f) << k.what;
      EXPECT_NEAR(r.height, g.cellSize().y, 1e-3f) << k.what;
    }
    // Removes the group, so the next case is laid out on an empty canvas.
    world.destroyNow(g.sceneObject());
  }
}

TEST_F(LayoutGroupsTest, AutoGridReportsItsSizeAndRelaysOutWhenASetterChangesIt) {
  Grid& g = makeGroup<Grid>({320, 400}, 7, [](Grid& grid) {
    grid.constraint(Grid::Constraint::FixedColumnCount);
    grid.constraintCount(3);
    grid.cellSize({100, 50});
    grid.spacing({10, 5});
    grid.padding({4, 6, 3, 7});
  });
  // The padding of 4 + 6, then three columns of 100 + 10, less the gap after the last one: 330.
  EXPECT_FLOAT_EQ(g.minWidth(), 10 + 110 * 3 - 10);
  EXPECT_FLOAT_EQ(g.preferredWidth(), 10 + 110 * 3 - 10);
  EXPECT_FLOAT_EQ(g.flexibleWidth(), -1);
  // Seven children in 3 columns make 3 rows: 3 + 7 of padding, 3 x 55, less the last gap of 5,
  // which is 170.
  EXPECT_FLOAT_EQ(g.minHeight(), 10 + 55 * 3 - 5);
  EXPECT_FLOAT_EQ(g.preferredHeight(), 10 + 55 * 3 - 5);

  // A count of 0 would leave no columns to divide the children among.
  g.constraintCount(0);
  EXPECT_EQ(g.constraintCount(), 1) << "stored as at least 1";
  // No rebuild is asked for: the setter marks the layout as changed, and the next frame does the
  // work.
  frame();
  EXPECT_EQ(g.minColumns(), 1);
  EXPECT_NEAR(cellOf(g, 6).y, 3 + 55 * 6, 1e-3f) << "one column: child 6 on row 6";
  g.startCorner(Grid::Corner::LowerLeft);
  frame();
  EXPECT_NEAR(cellOf(g, 6).y, 3, 1e-3f) << "from the bottom, the last child is on top";
}

struct WheelCase {
  const char* what;
  int n;
  // All in degrees but the radius. The angle is the arc shared out among the children, and the
  // start angle is measured clockwise from the top.
  float angle, radius, startAngle;
  // Centres the fan on the start angle instead of beginning at it.
  bool middle;
  int probe;
  glm::vec2 at;
  float turn;  // degrees about z
};

// Brings an angle into the range above -180 up to 180, so that -270 and 90 compare as equal. fmod
// keeps the sign of its input, hence a correction on either side.
float normalised(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

TEST_F(LayoutGroupsTest, WheelSetsChildrenClockwiseFromTheTopFacingOutwards) {
  // Three children over 90 degrees stand 90 / 3 = 30 apart, so the outer two are 30 degrees either
  // side of the top, at about (25, 43.3) from the centre.
  const float s = 50 * std::sin(30 * 0.017453292f), c = 50 * std::cos(30 * 0.017453292f);
  // The step is the angle divided by the number of children, so the last child stops one step
  // short of the full arc: 2 over 180 from 90 stand at 90 and 180, not at 270. Each child turns by
  // minus its own angle about z to face outwards, which at radius 0 still gives -240 for child 2
  // of 3.
  const WheelCase cases[] = {
      {"4 round, top", 4, 360, 50, 0, false, 0, {0, 50}, 0},
      {"4 round, right", 4, 360, 50, 0, false, 1, {50, 0}, -90},
      {"4 round, bottom", 4, 360, 50, 0, false, 2, {0, -50}, -180},
      {"4 round, left", 4, 360, 50, 0, false, 3, {-50, 0}, -270},
      {"3 over 90 centred, left of the top", 3, 90, 50, 0, true, 0, {-s, c}, 30},
      {"3 over 90 centred, top", 3, 90, 50, 0, true, 1, {0, 50}, 0},
      {"3 over 90 centred, right of the top", 3, 90, 50, 0, true, 2, {s, c}, -30},
      {"2 over 180 from 90: right", 2, 180, 80, 90, false, 0, {80, 0}, -90},
      {"2 over 180 from 90: bottom", 2, 180, 80, 90, false, 1, {0, -80}, -180},
      {"radius 0: all on the centre", 3, 360, 0, 0, false, 2, {0, 0}, -240},
  };
  for (const WheelCase& k : cases) {
    static const WheelCase* current;
    current = &k;
    Olo_WheelLayoutGroup& w = makeGroup<Olo_WheelLayoutGroup>({200, 200}, k.n, [](Olo_WheelLayoutGroup& g) {
      g.m_angle = current->angle;
      g.m_radius = current->radius;
      g.m_startAngle = current->startAngle;
      g.middle = current->middle;
    });
    const eng::SceneObject& child = *w.sceneObject().child(static_cast<std::size_t>(k.probe));
    rt(const_cast<eng::SceneObject&>(child)).sync();
    const glm::vec3 p = child.transform().localPosition();
    EXPECT_NEAR(p.x, k.at.x, 1e-3f) << k.what;
    EXPECT_NEAR(p.y, k.at.y, 1e-3f) << k.what;
    EXPECT_EQ(p.z, 0) << k.what;
    // Both sides are normalised because the angle read back may differ from the wanted one by a
    // full turn.
    EXPECT_NEAR(normalised(child.transform().localEulerAngles().z), normalised(k.turn), 1e-2f) << k.what;
    EXPECT_FLOAT_EQ(w.minWidth(), 0) << "a wheel reports no size of its own";
    world.destroyNow(w.sceneObject());
  }
}

TEST_F(LayoutGroupsTest, WheelKeepsItsShapeUnderAScaledCanvasAndFollowsItsSetters) {
  eng::Screen::setResolution(960, 540);  // the canvas scales by 0.5
  frame();
  // The set-up is empty, so this test rests on the component's own defaults: a full circle and a
  // radius of 50.
  Olo_WheelLayoutGroup& w = makeGroup<Olo_WheelLayoutGroup>({200, 200}, 4, [](Olo_WheelLayoutGroup&) {});
  const eng::SceneObject& right = *w.sceneObject().child(1);
  EXPECT_NEAR(right.transform().localPosition().x, 50, 1e-3f) << "radius in the group's units";
  // The group's pivot is on its left edge, so the distance from that edge in pixels is the child's
  // x at the canvas scale, 50 x 0.5.
  EXPECT_NEAR(
      rt(const_cast<eng::SceneObject&>(right)).pixelRect().center().x - rt(w.sceneObject()).pixelRect().x, 25,
      0.5f)
      << "which the canvas shows at half size";

  w.startAngle(90);
  frame();
  // Child 0 has gone from the top to the right, a quarter turn clockwise.
  EXPECT_NEAR(w.sceneObject().child(0)->transform().localPosition().x, 50, 1e-3f);
  w.angle(180);
  frame();
  const glm::vec3 third = w.sceneObject().child(2)->transform().localPosition();
  EXPECT_NEAR(third.x, 0, 1e-3f) << "90 + 2 x 45 degrees: the bottom";
  EXPECT_NEAR(third.y, -50, 1e-3f);

  // A wheel with no children places nothing and breaks nothing.
  Olo_WheelLayoutGroup& empty = makeGroup<Olo_WheelLayoutGroup>({200, 200}, 0, [](Olo_WheelLayoutGroup&) {});
  // Called directly, outside a layout pass, where a step of angle / 0 must not be used.
  empty.WheelItem();
}

TEST_F(LayoutGroupsTest, CircularPointTurnsClockwiseForPositiveTurns) {
  // The end point is turned about the start by v x t full turns, clockwise when that is positive,
  // and its distance is kept. Half a turn takes (5, 15) about (5, 5) to (5, -5), and 2 x 0.5 is
  // one whole turn, back to (3, 4). With start and end equal there is no radius, and the point
  // stays.
  struct Case {
    glm::vec2 start, end;
    float v, t;
    glm::vec2 want;
  } cases[] = {
      {{0, 0}, {0, 10}, 1, 0.25f, {10, 0}}, {{0, 0}, {0, 10}, 1, -0.25f, {-10, 0}},
      {{5, 5}, {5, 15}, 0.5f, 1, {5, -5}},  {{0, 0}, {3, 4}, 2, 0.5f, {3, 4}},
      {{1, 1}, {1, 1}, 1, 0.3f, {1, 1}},
  };
  for (const Case& k : cases) {
    const glm::vec3 p = Olo_WheelLayoutGroup::GetCircularPointAtTime(k.start, k.end, k.v, k.t);
    EXPECT_NEAR(p.x, k.want.x, 1e-4f);
    EXPECT_NEAR(p.y, k.want.y, 1e-4f);
    EXPECT_EQ(p.z, 0);
  }
}

}  // namespace
