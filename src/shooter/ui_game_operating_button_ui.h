#pragma once
// UI_GameOperating_ButtonUI: the Button control scheme: an aim button that raises and
// lowers the scope, a fire button, a zoom control and a drag area that turns the view. One
// component on the drag area's object (drags on its children reach it too); it acts on the
// rig of the level scene (ShootingPlayerController::instance), and does nothing without one.
//
// The drag turn is a step added to the rig's accumulated drag on every frame of a 60 fps
// machine, so run once per frame it would turn a 300 fps machine five times as far. It
// runs on its own 60 Hz clock instead (game time): each tick takes the pointer motion
// since the last tick as the step, or keeps the last step while the finger rests, and
// turns the view by one sixtieth of a second. Any frame rate then turns the view as the
// 60 fps one does.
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
  // Length of one turn step of the drag area, seconds.
  static constexpr float kTurnStep = 1.0f / 60.0f;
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

 private:
  glm::vec2 dragPosition_{0};  // pointer at the latest drag event, taken at the next tick
  bool dragMoved_ = false;     // a drag event came since the last tick
  float stepClock_ = 0;        // game time since the last tick, seconds
};

}  // namespace farshot
