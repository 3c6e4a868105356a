#pragma once
// UI_GameOperating_ButtonUI: the Button control scheme: an aim button that raises and
// lowers the scope, a fire button, a zoom control and a drag area that turns the view. One
// component on the drag area's object (drags on its children reach it too); it acts on the
// rig of the level scene (ShootingPlayerController::instance), and does nothing without one.
#include <glm/vec2.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/pointer_events.h"

namespace eng {
class Slider;
}

namespace farshot {

class GUI_Button;

class UI_GameOperating_ButtonUI : public eng::Component,
                                  public eng::BeginDragHandler,
                                  public eng::DragHandler,
                                  public eng::EndDragHandler {
 public:
  // A zoom value of exactly 19 reached while aiming lowers the scope.
  static constexpr float kLowerScopeZoom = 19.0f;

  eng::Ref<GUI_Button> aimButton;
  eng::Ref<GUI_Button> fireButton;
  glm::vec2 inputPosition{0};  // pointer at the last drag event, pixels
  glm::vec2 rotateSpeed{0};    // the last drag step, applied every frame while dragging
  bool isDrag = false;
  // The zoom control: its value changes call maxZoom (scene data; may be absent).
  eng::Ref<eng::Slider> zoomControl;

  void OnBeginDrag(const eng::PointerEventData& eventData);
  void OnDrag(const eng::PointerEventData& eventData);
  void OnEndDrag(const eng::PointerEventData& eventData);
  void aimButton_OnClick(eng::SceneObject* go);
  void fireButton_OnClick(eng::SceneObject* go);
  // The zoom control's value: a field of view in degrees; 2 or below changes nothing, 19
  // while aiming lowers the scope.
  void maxZoom(float maxZoomVal);

  void onStart() override;
  void update() override;
  void onBeginDrag(const eng::PointerEventData& event) override { OnBeginDrag(event); }
  void onDrag(const eng::PointerEventData& event) override { OnDrag(event); }
  void onEndDrag(const eng::PointerEventData& event) override { OnEndDrag(event); }
};

}  // namespace farshot
