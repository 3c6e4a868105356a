/*
 * Turns horizontal drag movement into a world-space yaw of whichever model the arsenal screen
 * currently shows. Each drag event looks the model up afresh, so a swap in mid-drag is picked up
 * at the next event.
 */
#include "ui/arsenal/ui_arsenal_preview_drag.h"

#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"
#include "ui/arsenal/ui_arsenal_manager_ui.h"

namespace farshot {

eng::SceneObject* UI_Arsenal_PreviewDrag::shownModel() const {
  const UI_ArsenalManagerUI* screen = arsenal.get();
  return screen ? screen->curShowModel.get() : nullptr;
}

float UI_Arsenal_PreviewDrag::yaw() const {
  eng::SceneObject* model = shownModel();
  return model && model == turned_.get() ? yaw_ : 0.0f;
}

void UI_Arsenal_PreviewDrag::onBeginDrag(const eng::PointerEventData&) {}

void UI_Arsenal_PreviewDrag::onDrag(const eng::PointerEventData& event) {
  eng::SceneObject* model = shownModel();
  if (!model) return;
  // A different model starts its own count; otherwise its first drag would add to the previous
  // model's degrees.
  if (model != turned_.get()) {
    turned_ = model;
    yaw_ = 0;
  }
  // The camera looks along +z at the model: turning by -x carries the side it sees along
  // with the finger.
  const float degrees = -event.delta.x * degreesPerPixel;
  // At 0.5 degrees per pixel, a move of 10 pixels to the right gives -5 degrees.
  model->transform().rotate({0, degrees, 0}, eng::Space::World);
  yaw_ += degrees;
}

FARSHOT_REGISTER(UI_Arsenal_PreviewDrag) {
  eng::registerComponent<UI_Arsenal_PreviewDrag>("UI_Arsenal_PreviewDrag")
      .field("arsenal", &UI_Arsenal_PreviewDrag::arsenal)
      .field("degreesPerPixel", &UI_Arsenal_PreviewDrag::degreesPerPixel);
}

}  // namespace farshot
