#pragma once
// GridLayoutGroup: places its children in cells of one size, row by row or column by
// column from a start corner. The column (or row) count is the most that fit the
// rectangle (Flexible) or fixed by constraintCount. Children get the cell size and are
// anchored top-left. Owned by its object; run by the LayoutRebuilder.
#include <glm/glm.hpp>

#include "engine/ui/layout_group.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner startCorner() const { return startCorner_; }
  void startCorner(Corner c) { setProperty(startCorner_, c); }
  Axis startAxis() const { return startAxis_; }
  void startAxis(Axis a) { setProperty(startAxis_, a); }
  glm::vec2 cellSize() const { return cellSize_; }
  void cellSize(glm::vec2 s) { setProperty(cellSize_, s); }
  glm::vec2 spacing() const { return spacing_; }
  void spacing(glm::vec2 s) { setProperty(spacing_, s); }
  Constraint constraint() const { return constraint_; }
  void constraint(Constraint c) { setProperty(constraint_, c); }
  // At least 1.
  int constraintCount() const { return constraintCount_ < 1 ? 1 : constraintCount_; }
  void constraintCount(int n) { setProperty(constraintCount_, n < 1 ? 1 : n); }

  void measureHorizontal() override;
  void measureVertical() override;
  void arrangeHorizontal() override { setCellsAlongAxis(0); }
  void arrangeVertical() override { setCellsAlongAxis(1); }

  static void registerType();

 protected:
  void setCellsAlongAxis(int axis);

  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  glm::vec2 cellSize_{100, 100};
  glm::vec2 spacing_{0, 0};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
  int minColumns_ = 0;  // from the last horizontal measuring
  int minRows_ = 0;     // from the last vertical measuring
};

}  // namespace eng
