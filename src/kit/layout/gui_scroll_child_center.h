#pragma once
// GUI_ScrollChildCenter: a horizontal carousel over the children of a grid (the level
// groups of the target-level menu). The finger drags the content; on release it glides,
// exponentially on the scaled game clock, until the child chosen by the release's last
// step is centred: a fast step (10 pixels or more) goes on to the next child in its
// direction, a slow one comes back to the child it came from. It starts centred on the
// menu's highest unlocked group. Owned by the object that takes the drag; the content
// (a rectangle with a grid whose cell width is the child spacing, its pivot on the left
// edge) is scene data.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

namespace farshot {

class GUI_ScrollChildCenter : public eng::Component,
                              public eng::BeginDragHandler,
                              public eng::DragHandler,
                              public eng::EndDragHandler {
 public:
  static constexpr float kSlowStep = 10;  // pixels: a slower last step snaps back

  std::vector<eng::Ref<eng::Transform>> childs;
  eng::Ref<eng::RectTransform> content;
  float speed = 20;  // kept for the scenes; the glide does not use it
  bool isDraging = false;
  glm::vec2 pointerPosition{0, 0};
  float currentMoveSpeed = 0;
  glm::vec3 targetPosition{0, 0, 0};

  void onBeginDrag(const eng::PointerEventData& event) override { OnBeginDrag(event); }
  void onDrag(const eng::PointerEventData& event) override { OnDrag(event); }
  void onEndDrag(const eng::PointerEventData& event) override { OnEndDrag(event); }
  void OnBeginDrag(const eng::PointerEventData& event);
  void OnDrag(const eng::PointerEventData& event);
  void OnEndDrag(const eng::PointerEventData& event);
  // Puts child `index` in the centre at once (nothing when index is past the children).
  void SetCenter(int index);
  // The content's place that centres child `index` (clamped to the children).
  glm::vec3 GetTargetPosition(int index) const;
  // The child whose centred place is nearest the content now (the kit's state section).
  int CenteredIndex() const;

  void onStart() override;
  void lateUpdate() override;

 private:
  float CellWidth() const;
};

}  // namespace farshot
