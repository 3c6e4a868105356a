#pragma once
// Olo_AutoGridLayoutGroup: a grid of equal cells from a start corner, row by row or
// column by column, whose cell width (m_xAuto) or height (m_yAuto) can follow the
// rectangle: the rectangle divided among the columns (rows) counted at the last
// measuring, less the spacing between them (the padding is not taken off). Built on the
// toolkit's layout-group base and run by its rebuilder (measure horizontal, set
// horizontal, measure vertical, set vertical). Owned by its object; scene data only.
//
// With automatic sizing and a count of 0 on that axis (before the first measuring of
// rows, or a fixed-count grid without children) the cell keeps the size it has on that
// axis: there is nothing to divide among. A rectangle smaller than its spacing gives
// cells of size 0, never negative ones.
//
// FIXME(dup): the measuring and placing repeat eng::GridLayoutGroup's; this class should
// derive from it and add only the automatic cell size (the base's fields would need to be
// reachable under this class's field names).
#include <glm/glm.hpp>

#include "engine/ui/layout_group.h"

namespace farshot {

class Olo_AutoGridLayoutGroup : public eng::LayoutGroup {
 public:
  enum class Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  glm::vec2 m_CellSize{100, 100};
  glm::vec2 m_Spacing{0, 0};
  Constraint m_Constraint = Constraint::Flexible;
  int m_ConstraintCount = 2;
  bool m_xAuto = false;
  bool m_yAuto = false;
  int minColumns = 0;  // from the last horizontal measuring
  int minRows = 0;     // from the last vertical measuring

  Corner startCorner() const { return m_StartCorner; }
  void startCorner(Corner c) { setProperty(m_StartCorner, c); }
  Axis startAxis() const { return m_StartAxis; }
  void startAxis(Axis a) { setProperty(m_StartAxis, a); }
  glm::vec2 cellSize() const { return m_CellSize; }
  void cellSize(glm::vec2 s) { setProperty(m_CellSize, s); }
  glm::vec2 spacing() const { return m_Spacing; }
  void spacing(glm::vec2 s) { setProperty(m_Spacing, s); }
  Constraint constraint() const { return m_Constraint; }
  void constraint(Constraint c) { setProperty(m_Constraint, c); }
  // Scene data may hold less than 1; the grid reads it as 1.
  int constraintCount() const { return m_ConstraintCount < 1 ? 1 : m_ConstraintCount; }
  void constraintCount(int n) { setProperty(m_ConstraintCount, n < 1 ? 1 : n); }
  bool xAuto() const { return m_xAuto; }
  bool yAuto() const { return m_yAuto; }

  void measureHorizontal() override;
  void measureVertical() override;
  void arrangeHorizontal() override { SetCellsAlongAxis(0); }
  void arrangeVertical() override { SetCellsAlongAxis(1); }

  void SetCellsAlongAxis(int axis);
};

}  // namespace farshot
