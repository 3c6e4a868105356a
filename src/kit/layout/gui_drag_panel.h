#pragma once
// GUI_DragPanel: scrolls a content object up and down with the finger, with inertia,
// between two limits on its local y. A drag records the last step; every frame the step
// decays and eases into a per-frame displacement (frame time of the scaled game clock).
// A move that would leave the limits is skipped; content found outside them is put back
// on the limit and stops. Owned by the object that takes the drag (it needs a raycast
// target); the content is scene data.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace farshot {

class GUI_DragPanel : public eng::Component,
                      public eng::BeginDragHandler,
                      public eng::DragHandler,
                      public eng::EndDragHandler {
 public:
  using OnDraging = eng::Event<void()>;

  OnDraging onDraging;
  eng::Ref<eng::SceneObject> moveContent;
  float maxZ = 0;
  float minZ = 0;
  glm::vec2 mousePosition{0, 0};
  float zMoveSpeed = 0;  // last drag step, pixels (old y - new y), decaying
  float changeV = 0;     // displacement this frame, local units

  bool isMove() const { return zMoveSpeed != 0; }

  void onBeginDrag(const eng::PointerEventData& event) override { OnBeginDrag(event); }
  void onDrag(const eng::PointerEventData& event) override { OnDrag(event); }
  void onEndDrag(const eng::PointerEventData& event) override { OnEndDrag(event); }
  void OnBeginDrag(const eng::PointerEventData& event);
  void OnDrag(const eng::PointerEventData& event);
  void OnEndDrag(const eng::PointerEventData&) {}
  void SetMaxMin(float setMinZ, float setMaxZ);
  // Scrolls so that `obj` (a child of the content) sits at the panel's origin.
  void CenterOn(const eng::SceneObject& obj);

  void update() override;
};

}  // namespace farshot
