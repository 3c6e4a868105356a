#pragma once
// UI_Arsenal_PreviewDrag: turns the arsenal's shown model under the finger. It sits on a
// see-through raycast target over the preview (behind the screen's buttons); a horizontal
// drag turns the model about the world's up axis, one `degreesPerPixel` per pixel, the side
// facing the viewer following the finger. The arsenal resets the model's pose whenever it shows
// another item, and so does this turn count. Owned by its object.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_events.h"

namespace farshot {

class UI_ArsenalManagerUI;

class UI_Arsenal_PreviewDrag : public eng::Component, public eng::BeginDragHandler, public eng::DragHandler {
 public:
  eng::Ref<UI_ArsenalManagerUI> arsenal;
  float degreesPerPixel = 0.5f;

  // Degrees the shown model has been turned since it was shown.
  float yaw() const;

  void onBeginDrag(const eng::PointerEventData& event) override;
  void onDrag(const eng::PointerEventData& event) override;

 private:
  eng::SceneObject* shownModel() const;
  eng::Ref<eng::SceneObject> turned_;  // the model `yaw_` belongs to
  float yaw_ = 0;
};

}  // namespace farshot
