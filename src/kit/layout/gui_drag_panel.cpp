/*
 * Turns vertical pointer movement into inertial scrolling of moveContent. Pointer handlers only
 * record the last step; update() alone applies it, so content keeps gliding after the last drag
 * event. CenterOn writes the position directly and leaves the limits to the next update().
 */
#include "kit/layout/gui_drag_panel.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace farshot {
namespace {

// The content's Transform, with a UI rectangle's own placement written into it first: a
// rectangle's first sync places it from its fields, so a move made before that would be lost.
eng::Transform* contentTransform(const eng::Ref<eng::SceneObject>& content) {
  eng::SceneObject* o = content.get();
  if (!o) return nullptr;
  if (const auto* rt = o->getComponent<eng::RectTransform>()) rt->sync();
  return &o->transform();
}

}  // namespace

void GUI_DragPanel::OnBeginDrag(const eng::PointerEventData& event) { mousePosition = event.position; }

void GUI_DragPanel::OnDrag(const eng::PointerEventData& event) {
  // Read before mousePosition is overwritten. An upward drag from y 100 to 110 gives -10, and the
  // -100 factor in update() turns that into upward content movement.
  zMoveSpeed = mousePosition.y - event.position.y;
  mousePosition = event.position;
  onDraging.raise();
}

void GUI_DragPanel::SetMaxMin(float setMinZ, float setMaxZ) {
  minZ = setMinZ;
  maxZ = setMaxZ;
}

void GUI_DragPanel::CenterOn(const eng::SceneObject& obj) {
  eng::Transform* t = contentTransform(moveContent);
  if (!t) return;
  if (const auto* rt = obj.getComponent<eng::RectTransform>()) rt->sync();
  // No limit check here: a child at y -300 puts the content at 300, and the next update() pulls it
  // back if maxZ is smaller.
  t->localPosition({0, -obj.transform().localPosition().y, 0});
}

void GUI_DragPanel::update() {
  eng::Transform* content = contentTransform(moveContent);
  if (!content) return;
  eng::Transform& t = *content;
  const float dt = eng::Time::deltaTime();
  const glm::vec3 p = t.localPosition();
  if (p.y >= minZ && p.y <= maxZ) {
    if (zMoveSpeed != 0) zMoveSpeed += (0 - zMoveSpeed) * dt * 4;
    // With dt 0.02, a step of -10 first decays to -9.2; the goal is then 18.4, and changeV rises
    // from 0 to 3.68.
    changeV += (zMoveSpeed * -100 * dt - changeV) * dt * 10;
    const glm::vec3 next = p + glm::vec3(0, changeV, 0);
    if (next.y >= minZ && next.y <= maxZ) t.localPosition(next);
    return;
  }
  if (p.y > maxZ) t.localPosition({0, maxZ, 0});
  if (p.y < minZ) t.localPosition({0, minZ, 0});
  zMoveSpeed = 0;
}

FARSHOT_REGISTER(GUI_DragPanel) {
  eng::registerComponent<GUI_DragPanel>("GUI_DragPanel")
      .field("moveContent", &GUI_DragPanel::moveContent)
      .field("maxZ", &GUI_DragPanel::maxZ)
      .field("minZ", &GUI_DragPanel::minZ)
      .field("mousePosition", &GUI_DragPanel::mousePosition)
      .field("zMoveSpeed", &GUI_DragPanel::zMoveSpeed)
      .field("changeV", &GUI_DragPanel::changeV);
}

}  // namespace farshot
