#include "kit/layout/olo_auto_grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace farshot {
namespace {

int ceilCount(float v) { return static_cast<int>(std::ceil(v - 0.001f)); }

int ceilDiv(int n, int by) {
  return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(by)));
}

// How many cells of `cell` + `gap` fit in `space`, at least 1; unbounded when cells take no room.
int cellsThatFit(float space, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  const float n = std::floor((space + gap + 0.001f) / (cell + gap));
  return n >= static_cast<float>(INT_MAX) ? INT_MAX : std::max(1, static_cast<int>(n));
}

// The automatic cell size on one axis; `current` when there is no count to divide by.
float autoCell(float space, float gap, int count, float current) {
  if (count <= 0) return current;
  return std::max(0.0f, (space - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
}

}  // namespace

void Olo_AutoGridLayoutGroup::measureHorizontal() {
  eng::LayoutGroup::measureHorizontal();
  const int n = static_cast<int>(rectChildren().size());
  int preferredColumns = 0;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      minColumns = preferredColumns = constraintCount();
      break;
    case Constraint::FixedRowCount:
      minColumns = preferredColumns =
          ceilCount(static_cast<float>(n) / static_cast<float>(constraintCount()));
      break;
    case Constraint::Flexible:
      minColumns = 1;
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      break;
  }
  const float pad = static_cast<float>(padding_.horizontal());
  const float step = m_CellSize.x + m_Spacing.x;
  setLayoutInputForAxis(pad + step * static_cast<float>(minColumns) - m_Spacing.x,
                        pad + step * static_cast<float>(preferredColumns) - m_Spacing.x, -1, 0);
}

void Olo_AutoGridLayoutGroup::measureVertical() {
  const int n = static_cast<int>(rectChildren().size());
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      minRows = ceilCount(static_cast<float>(n) / static_cast<float>(constraintCount()));
      break;
    case Constraint::FixedRowCount:
      minRows = constraintCount();
      break;
    case Constraint::Flexible: {
      const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
      const int columns =
          cellsThatFit(width - static_cast<float>(padding_.horizontal()), m_CellSize.x, m_Spacing.x);
      minRows = ceilDiv(n, columns);
      break;
    }
  }
  const float space = static_cast<float>(padding_.vertical()) +
                      (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
  setLayoutInputForAxis(space, space, -1, 1);
}

void Olo_AutoGridLayoutGroup::SetCellsAlongAxis(int axis) {
  const eng::UiRect r = rectTransform() ? rectTransform()->rect() : eng::UiRect{};
  cellSize({m_xAuto ? autoCell(r.width, m_Spacing.x, minColumns, m_CellSize.x) : m_CellSize.x,
            m_yAuto ? autoCell(r.height, m_Spacing.y, minRows, m_CellSize.y) : m_CellSize.y});

  const auto& children = rectChildren();
  if (axis == 0) {
    for (eng::RectTransform* child : children) {
      drive(*child, eng::kDrivenAnchors | eng::kDrivenAnchoredPosition | eng::kDrivenSizeDelta);
      child->anchors({0, 1}, {0, 1});
      child->sizeDelta(m_CellSize);
    }
    return;
  }
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  int cellsX = 1, cellsY = 1;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      cellsX = constraintCount();
      cellsY = ceilCount(static_cast<float>(n) / static_cast<float>(cellsX));
      break;
    case Constraint::FixedRowCount:
      cellsY = constraintCount();
      cellsX = ceilCount(static_cast<float>(n) / static_cast<float>(cellsY));
      break;
    case Constraint::Flexible:
      cellsX = cellsThatFit(r.width - static_cast<float>(padding_.horizontal()), m_CellSize.x, m_Spacing.x);
      cellsY = cellsThatFit(r.height - static_cast<float>(padding_.vertical()), m_CellSize.y, m_Spacing.y);
      break;
  }
  const int cornerX = static_cast<int>(m_StartCorner) % 2;
  const int cornerY = static_cast<int>(m_StartCorner) / 2;
  int perLine = 0, actualX = 0, actualY = 0;
  if (m_StartAxis == Axis::Horizontal) {
    perLine = cellsX;
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, ceilDiv(n, perLine));
  } else {
    perLine = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, ceilDiv(n, perLine));
  }
  const glm::vec2 required(
      static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
      static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y);
  const glm::vec2 start(startOffset(0, required.x), startOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int column = m_StartAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int row = m_StartAxis == Axis::Horizontal ? i / perLine : i % perLine;
    if (cornerX == 1) column = actualX - 1 - column;
    if (cornerY == 1) row = actualY - 1 - row;
    eng::RectTransform& child = *children[static_cast<std::size_t>(i)];
    setChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column),
                      m_CellSize.x);
    setChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row),
                      m_CellSize.y);
  }
}

FARSHOT_REGISTER(Olo_AutoGridLayoutGroup) {
  using G = Olo_AutoGridLayoutGroup;
  eng::registerEnum<G::Corner>({{"UpperLeft", G::Corner::UpperLeft},
                                {"UpperRight", G::Corner::UpperRight},
                                {"LowerLeft", G::Corner::LowerLeft},
                                {"LowerRight", G::Corner::LowerRight}});
  eng::registerEnum<G::Axis>({{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}});
  eng::registerEnum<G::Constraint>({{"Flexible", G::Constraint::Flexible},
                                    {"FixedColumnCount", G::Constraint::FixedColumnCount},
                                    {"FixedRowCount", G::Constraint::FixedRowCount}});
  auto b = eng::registerComponent<G>("Olo_AutoGridLayoutGroup");
  eng::LayoutGroup::addFields(b);
  b.field("m_StartCorner", &G::m_StartCorner)
      .field("m_StartAxis", &G::m_StartAxis)
      .field("m_CellSize", &G::m_CellSize)
      .field("m_Spacing", &G::m_Spacing)
      .field("m_Constraint", &G::m_Constraint)
      .field("m_ConstraintCount", &G::m_ConstraintCount)
      .field("m_xAuto", &G::m_xAuto)
      .field("m_yAuto", &G::m_yAuto)
      .field("minColumns", &G::minColumns)
      .field("minRows", &G::minRows);
}

}  // namespace farshot
