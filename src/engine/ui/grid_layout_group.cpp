/*
 * Measures and places children in a grid of equal cells. The measuring steps turn the child count
 * and the constraint into a size for each axis, and both arranging steps go through
 * setCellsAlongAxis(), which sets cell sizes on axis 0 and all positions on axis 1. In Flexible
 * mode the row count comes from the rectangle's current width, so the width must be settled before
 * measureVertical() runs.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/type_registry.h"

namespace eng {
namespace {

// The small bias keeps float error from adding a line: 3.0002 gives 3, while 7 / 3 still gives 3.
int ceilCount(float v) { return static_cast<int>(std::ceil(v - 0.001f)); }

// How many cells of `cell` + `gap` fit in `space`; unbounded when cells take no room.
int cellsThatFit(float space, float cell, float gap) {
  // Cells that take no room would otherwise lead to a division by zero or a negative count.
  if (cell + gap <= 0) return INT_MAX;
  // n cells have only n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and gaps
  // of 10 is 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down.
  const float n = std::floor((space + gap + 0.001f) / (cell + gap));
  // The limit is checked before the cast, as a float beyond the int range cannot be converted. The
  // result is at least 1, so callers can divide by it.
  return n >= static_cast<float>(INT_MAX) ? INT_MAX : std::max(1, static_cast<int>(n));
}

}  // namespace

void GridLayoutGroup::measureHorizontal() {
  LayoutGroup::measureHorizontal();
  const int n = static_cast<int>(rectChildren().size());
  int preferredColumns = 0;
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      minColumns_ = preferredColumns = constraintCount();
      break;
    case Constraint::FixedRowCount:
      minColumns_ = preferredColumns =
          ceilCount(static_cast<float>(n) / static_cast<float>(constraintCount()));
      break;
    case Constraint::Flexible:
      // Can shrink to one column but prefers a nearly square grid: 10 children give a root of
      // 3.16, so 4 columns.
      minColumns_ = 1;
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      break;
  }
  const float pad = static_cast<float>(padding_.horizontal());
  // Each column is counted with a gap and the last gap is taken off: three columns of 100 with
  // spacing 10 need 330 - 10 = 320, plus padding.
  setLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns_) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
                        -1, 0);
}

void GridLayoutGroup::measureVertical() {
  const int n = static_cast<int>(rectChildren().size());
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      minRows_ = ceilCount(static_cast<float>(n) / static_cast<float>(constraintCount()));
      break;
    case Constraint::FixedRowCount:
      minRows_ = constraintCount();
      break;
    case Constraint::Flexible: {
      // Without a rectangle the width counts as 0, which still yields one column.
      const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
      const int columns =
          cellsThatFit(width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
      // With room for 3 columns, 7 children need 3 rows.
      minRows_ = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(columns)));
      break;
    }
  }
  // Minimum and preferred height are equal, because the row count is already fixed by this point.
  const float space = static_cast<float>(padding_.vertical()) +
                      (cellSize_.y + spacing_.y) * static_cast<float>(minRows_) - spacing_.y;
  setLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::setCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  if (axis == 0) {
    // Sizes first, on the horizontal step, so the vertical step sees every child's size.
    for (RectTransform* child : children) {
      drive(*child, kDrivenAnchors | kDrivenAnchoredPosition | kDrivenSizeDelta);
      child->anchors({0, 1}, {0, 1});
      child->sizeDelta(cellSize_);
    }
    // Nothing is placed on this step; positions on both axes wait for the vertical one, when the
    // height used by Flexible is read as well.
    return;
  }
  const int n = static_cast<int>(children.size());
  // Beyond sparing work, this keeps the clamps below valid, since their upper bound of n must not
  // be less than 1.
  if (n == 0) return;
  const UiRect r = rectTransform() ? rectTransform()->rect() : UiRect{};
  int cellsX = 1, cellsY = 1;
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      cellsX = constraintCount();
      cellsY = ceilCount(static_cast<float>(n) / static_cast<float>(cellsX));
      break;
    case Constraint::FixedRowCount:
      cellsY = constraintCount();
      cellsX = ceilCount(static_cast<float>(n) / static_cast<float>(cellsY));
      break;
    case Constraint::Flexible:
      cellsX = cellsThatFit(r.width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
      cellsY = cellsThatFit(r.height - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
      break;
  }
  // Relies on the order of the Corner values: the remainder picks right over left and the quotient
  // lower over upper, so LowerLeft, value 2, gives 0 and 1. Reordering the enum would change the
  // layout.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  // perLine is where a line wraps, while actualX and actualY are the cells counted for alignment.
  // Two children where four columns fit keep perLine at 4 but have actualX 2, so the block is
  // aligned as two cells wide.
  int perLine = 0, actualX = 0, actualY = 0;
  if (startAxis_ == Axis::Horizontal) {
    perLine = cellsX;
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1,
                         static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perLine))));
  } else {
    perLine = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1,
                         static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perLine))));
  }
  const glm::vec2 required(
      static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
      static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  const glm::vec2 start(startOffset(0, required.x), startOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    // With 3 per line, child 5 lands in column 2, row 1 when filling rows, and in column 1, row 2
    // when filling columns.
    int column = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
    int row = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
    // Mirrors within the used cells, not all that fit: with 3 used columns, column 0 becomes 2.
    if (cornerX == 1) column = actualX - 1 - column;
    if (cornerY == 1) row = actualY - 1 - row;
    // With start 5, cells of 100 and spacing 10, column 2 begins at 225.
    setChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                      start.x + (cellSize_.x + spacing_.x) * static_cast<float>(column), cellSize_.x);
    setChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                      start.y + (cellSize_.y + spacing_.y) * static_cast<float>(row), cellSize_.y);
  }
}

void GridLayoutGroup::registerType() {
  auto b = registerComponent<GridLayoutGroup>("GridLayoutGroup");
  LayoutGroup::addFields(b);
  // Fields are bound to the members and so bypass the setters; a loaded constraintCount_ may be
  // below 1, which is why the layout code reads it through constraintCount().
  b.field("startCorner", &GridLayoutGroup::startCorner_)
      .field("startAxis", &GridLayoutGroup::startAxis_)
      .field("cellSize", &GridLayoutGroup::cellSize_)
      .field("spacing", &GridLayoutGroup::spacing_)
      .field("constraint", &GridLayoutGroup::constraint_)
      .field("constraintCount", &GridLayoutGroup::constraintCount_);
}

FARSHOT_REGISTER(GridLayoutGroup) {
  using G = GridLayoutGroup;
  registerEnum<G::Corner>({{"UpperLeft", G::Corner::UpperLeft},
                           {"UpperRight", G::Corner::UpperRight},
                           {"LowerLeft", G::Corner::LowerLeft},
                           {"LowerRight", G::Corner::LowerRight}});
  registerEnum<G::Axis>({{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}});
  registerEnum<G::Constraint>({{"Flexible", G::Constraint::Flexible},
                               {"FixedColumnCount", G::Constraint::FixedColumnCount},
                               {"FixedRowCount", G::Constraint::FixedRowCount}});
  GridLayoutGroup::registerType();
}

}  // namespace eng
