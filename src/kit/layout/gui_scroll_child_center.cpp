/*
 * Drives a horizontal carousel by moving the content rectangle's local x. onStart collects the
 * children and centres one at once; afterwards OnDrag moves the content while isDraging is set,
 * and OnEndDrag picks a new targetPosition. lateUpdate then eases towards that target, and stays
 * out of the way during a drag so the two never write the position against each other.
 */
#include "kit/layout/gui_scroll_child_center.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "kit/layout/olo_auto_grid_layout_group.h"
#include "kit/layout/ui_game_level_list_ui_slots.h"

namespace farshot {

namespace {

// The content's Transform, with the rectangle's own placement written into it first: a
// rectangle's first sync places it from its fields, so a move made before that would be lost.
eng::Transform* contentTransform(const eng::Ref<eng::RectTransform>& content) {
  const eng::RectTransform* c = content.get();
  if (!c) return nullptr;
  c->sync();
  return &c->transform();
}

}  // namespace

// The spacing between children comes from whichever grid the content has, and is 0 without content
// or a grid, which makes all the centring places coincide.
float GUI_ScrollChildCenter::CellWidth() const {
  const eng::RectTransform* c = content.get();
  if (!c) return 0;
  if (const auto* grid = c->getComponent<eng::GridLayoutGroup>()) return grid->cellSize().x;
  if (const auto* grid = c->getComponent<Olo_AutoGridLayoutGroup>()) return grid->cellSize().x;
  return 0;
}

void GUI_ScrollChildCenter::onStart() {
  // Cleared first so that entries already in the list, which is also a scene field, are not
  // doubled.
  childs.clear();
  eng::RectTransform* c = content.get();
  if (!c) {
    eng::log::error("GUI_ScrollChildCenter on ", sceneObject().path(),
                    ": no content; the carousel stays still");
    return;
  }
  if (!c->getComponent<eng::GridLayoutGroup>() && !c->getComponent<Olo_AutoGridLayoutGroup>())
    eng::log::error("GUI_ScrollChildCenter on ", sceneObject().path(),
                    ": the content has no grid; every child centres at 0");
  for (const auto& child : c->sceneObject().children()) childs.emplace_back(&child->transform());
  SetCenter(UI_GameLevelListUI_Slots::unlockGroupID);
}

// Places fall as the index grows. With cells 200 wide and three children, indices 0, 1 and 2 give
// -100, -300 and -500; index 5 also gives -500, and a negative index gives -100.
glm::vec3 GUI_ScrollChildCenter::GetTargetPosition(int index) const {
  const float a = CellWidth();
  const int n = static_cast<int>(childs.size());
  float x = -a / 2;
  if (n > 0 && index >= n)
    x = -a / 2 - static_cast<float>(n - 1) * a;
  else if (n > 0 && index > 0)
    x = -a / 2 - static_cast<float>(index) * a;
  return {x, 0, 0};
}

void GUI_ScrollChildCenter::SetCenter(int index) {
  // Only the upper end is refused; a negative index goes on and centres the first child.
  if (index >= static_cast<int>(childs.size())) return;
  targetPosition = GetTargetPosition(index);
  if (eng::Transform* t = contentTransform(content)) t->localPosition(targetPosition);
}

int GUI_ScrollChildCenter::CenteredIndex() const {
  const eng::Transform* t = contentTransform(content);
  const int n = static_cast<int>(childs.size());
  if (!t || n == 0) return -1;
  const float x = t->localPosition().x;
  int best = 0;
  // The strict comparison keeps the lower index when two places are equally near.
  for (int i = 1; i < n; ++i)
    if (std::abs(GetTargetPosition(i).x - x) < std::abs(GetTargetPosition(best).x - x)) best = i;
  return best;
}

void GUI_ScrollChildCenter::lateUpdate() {
  if (isDraging) return;
  eng::Transform* t = contentTransform(content);
  if (!t) return;
  const glm::vec3 p = t->localPosition();
  if (p == targetPosition) return;
  // Each frame covers a share of the remaining gap: at a frame time of 0.02 that is a tenth, so a
  // gap of 200 shrinks by 20.
  t->localPosition(p + (targetPosition - p) * eng::Time::deltaTime() * 5.0f);
}

void GUI_ScrollChildCenter::OnBeginDrag(const eng::PointerEventData& event) {
  isDraging = true;
  pointerPosition = event.position;
}

void GUI_ScrollChildCenter::OnDrag(const eng::PointerEventData& event) {
  if (!isDraging) return;
  const float dx = event.position.x - pointerPosition.x;
  if (eng::Transform* t = contentTransform(content)) {
    glm::vec3 p = t->localPosition();
    // The drag is scaled by frame time, not one to one: 5 pixels at 0.02 move the content 4 units.
    p.x += dx * 10 * eng::Time::deltaTime() * 4;
    t->localPosition(p);
  }
  currentMoveSpeed = dx;
  pointerPosition = event.position;
}

void GUI_ScrollChildCenter::OnEndDrag(const eng::PointerEventData&) {
  targetPosition = {0, 0, 0};
  // Reversing a slow step makes the search below look the opposite way, back to the child being
  // left. With places -100, -300, -500 and the content at -150, a last step of -20 picks index 1,
  // while -4 becomes 4 and picks index 0.
  if (std::abs(currentMoveSpeed) < kSlowStep) currentMoveSpeed = -currentMoveSpeed;
  const eng::Transform* t = contentTransform(content);
  const int n = static_cast<int>(childs.size());
  if (t && n > 0) {
    const float x = t->localPosition().x;
    int chosen = 0;
    if (currentMoveSpeed < 0) {
      // Used when the content is already past the last place, where no child satisfies the test
      // below.
      chosen = n - 1;
      for (int i = 0; i < n; ++i)
        if (GetTargetPosition(i).x <= x) {
          chosen = i;
          break;
        }
    } else {
      // No break here: places fall with the index, so the last match is the nearest place at or
      // above x.
      for (int i = 0; i < n; ++i)
        if (GetTargetPosition(i).x >= x) chosen = i;
    }
    targetPosition = GetTargetPosition(chosen);
  }
  isDraging = false;
}

FARSHOT_REGISTER(GUI_ScrollChildCenter) {
  eng::registerComponent<GUI_ScrollChildCenter>("GUI_ScrollChildCenter")
      .field("childs", &GUI_ScrollChildCenter::childs)
      .field("content", &GUI_ScrollChildCenter::content)
      .field("speed", &GUI_ScrollChildCenter::speed)
      .field("isDraging", &GUI_ScrollChildCenter::isDraging)
      .field("pointerPosition", &GUI_ScrollChildCenter::pointerPosition)
      .field("currentMoveSpeed", &GUI_ScrollChildCenter::currentMoveSpeed)
      .field("targetPosition", &GUI_ScrollChildCenter::targetPosition);
}

}  // namespace farshot
