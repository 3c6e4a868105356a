// Which widget the pad's focus moves to: the nearest ahead, the sideways offset counting twice,
// nothing behind; the first move takes the one nearest the screen's middle.
#include "ui/menus/pad_menu_focus.h"

#include <gtest/gtest.h>

namespace {

using farshot::PadMenuFocus;

TEST(PadMenuFocus, MovesToTheNearestAheadAndNeverBehind) {
  // A column of three buttons on the left, a wide one at the right of the middle row.
  const std::vector<glm::vec2> c = {{100, 500}, {100, 400}, {100, 300}, {600, 410}};
  struct Case {
    int from;
    glm::vec2 dir;
    int want;
  } cases[] = {
      {0, {0, -1}, 1},   // down the column, not across
      {1, {0, -1}, 2},
      {2, {0, -1}, -1},  // nothing below the last
      {2, {0, 1}, 1},
      {1, {1, 0}, 3},    // right: the only one that way
      {3, {-1, 0}, 1},   // back left: the row it lines up with, not the nearer-in-height ones
      {0, {1, 0}, 3},
      {3, {1, 0}, -1},
  };
  for (const Case& k : cases)
    EXPECT_EQ(PadMenuFocus::pick(c, k.from, k.dir, {640, 360}), k.want) << k.from << " " << k.dir.x << "," << k.dir.y;
}

TEST(PadMenuFocus, TheFirstMoveTakesTheOneNearestTheMiddle) {
  const std::vector<glm::vec2> c = {{100, 500}, {620, 380}, {1200, 700}};
  EXPECT_EQ(PadMenuFocus::pick(c, -1, {0, -1}, {640, 360}), 1);
  EXPECT_EQ(PadMenuFocus::pick({}, -1, {0, -1}, {640, 360}), -1);
}

}  // namespace
