#pragma once
// Olo_AutoGridLayoutGroup: the toolkit's grid (eng::GridLayoutGroup: equal cells from a
// start corner, row by row or column by column) whose cell width (m_xAuto) or height
// (m_yAuto) can follow the rectangle: the rectangle divided among the columns (rows)
// counted at the last measuring, less the spacing between them (the padding is not taken
// off). The grid measures and places; this class only sizes the cell before each placing.
// Its scene fields carry their own names (m_StartCorner, m_CellSize, ...) over the grid's.
// Owned by its object; scene data only.
//
// With automatic sizing and a count of 0 on that axis (before the first measuring of
// rows, or a fixed-count grid without children) the cell keeps the size it has on that
// axis: there is nothing to divide among. A rectangle smaller than its spacing gives
// cells of size 0, never negative ones.
#include "engine/ui/grid_layout_group.h"

namespace farshot {

class Olo_AutoGridLayoutGroup : public eng::GridLayoutGroup {
 public:
  bool m_xAuto = false;
  bool m_yAuto = false;

  bool xAuto() const { return m_xAuto; }
  bool yAuto() const { return m_yAuto; }
  // The column and row counts of the last measuring.
  int minColumns() const { return minColumns_; }
  int minRows() const { return minRows_; }

  void arrangeHorizontal() override;
  void arrangeVertical() override;

  static void registerType();

 private:
  void fitCell();
};

}  // namespace farshot
