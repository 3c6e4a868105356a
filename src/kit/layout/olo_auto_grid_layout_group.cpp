/*
 * Recomputes the grid's cell size from the current rectangle just before each of the two arrange
 * passes, then lets the base class place the children. An axis without automatic sizing passes its
 * existing size through unchanged.
 */
#include "kit/layout/olo_auto_grid_layout_group.h"

#include <algorithm>

#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace farshot {
namespace {

// The automatic cell size on one axis; `current` when there is no count to divide by.
float autoCell(float space, float gap, int count, float current) {
  if (count <= 0) return current;
  // Three cells have two gaps between them: a space of 320 with gaps of 10 gives (320 - 20) / 3 =
  // 100.
  return std::max(0.0f, (space - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
}

}  // namespace

void Olo_AutoGridLayoutGroup::fitCell() {
  const eng::UiRect r = rectTransform() ? rectTransform()->rect() : eng::UiRect{};
  cellSize({m_xAuto ? autoCell(r.width, spacing_.x, minColumns_, cellSize_.x) : cellSize_.x,
            m_yAuto ? autoCell(r.height, spacing_.y, minRows_, cellSize_.y) : cellSize_.y});
}

void Olo_AutoGridLayoutGroup::arrangeHorizontal() {
  // Must precede the base call, which would otherwise place children with the previous cell size.
  // Both axes are fitted in either pass.
  fitCell();
  eng::GridLayoutGroup::arrangeHorizontal();
}

void Olo_AutoGridLayoutGroup::arrangeVertical() {
  fitCell();
  eng::GridLayoutGroup::arrangeVertical();
}

void Olo_AutoGridLayoutGroup::registerType() {
  using G = Olo_AutoGridLayoutGroup;
  auto b = eng::registerComponent<G>("Olo_AutoGridLayoutGroup");
  // The shared layout fields go onto the same builder before the grid's own.
  eng::LayoutGroup::addFields(b);
  b.field("m_StartCorner", &G::startCorner_)
      .field("m_StartAxis", &G::startAxis_)
      .field("m_CellSize", &G::cellSize_)
      .field("m_Spacing", &G::spacing_)
      .field("m_Constraint", &G::constraint_)
      .field("m_ConstraintCount", &G::constraintCount_)
      .field("m_xAuto", &G::m_xAuto)
      .field("m_yAuto", &G::m_yAuto)
      .field("minColumns", &G::minColumns_)
      .field("minRows", &G::minRows_);
}

// The grid's enums (corner, axis, constraint) are registered with the grid.
FARSHOT_REGISTER(Olo_AutoGridLayoutGroup) { Olo_AutoGridLayoutGroup::registerType(); }

}  // namespace farshot
