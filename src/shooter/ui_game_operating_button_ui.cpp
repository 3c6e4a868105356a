/*
 * Passes button clicks, zoom changes and drags on to the level's rig. Drag events only record the
 * pointer; update() turns that motion into RotateView calls on a fixed clock, so how often events
 * arrive does not change the turn. The rig is looked up afresh on each use and may be absent.
 */
#include "shooter/ui_game_operating_button_ui.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/slider.h"
#include "kit/widgets/gui_button.h"
#include "shooter/shooting_player_controller.h"

namespace farshot {

using Status = ShootingPlayerController::PlayerGamingStatus;

void UI_GameOperating_ButtonUI::onStart() {
  if (GUI_Button* button = aimButton.get())
    button->SetNewListener(this, &UI_GameOperating_ButtonUI::aimButton_OnClick);
  if (GUI_Button* button = fireButton.get())
    button->SetNewListener(this, &UI_GameOperating_ButtonUI::fireButton_OnClick);
  if (eng::Slider* zoom = zoomControl.get())
    zoom->onValueChanged.add(this, [this](float value) { maxZoom(value); });
}

void UI_GameOperating_ButtonUI::OnBeginDrag(const eng::PointerEventData& eventData) {
  if (ShootingPlayerController* rig = ShootingPlayerController::instance()) rig->StartRotateView();
  // The first tick measures its motion from here, and the clock restarts so that time left from an
  // earlier drag adds no tick.
  inputPosition = eventData.position;
  isDrag = true;
  dragMoved_ = false;
  stepClock_ = 0;
}

void UI_GameOperating_ButtonUI::OnDrag(const eng::PointerEventData& eventData) {
  dragPosition_ = eventData.position;
  dragMoved_ = true;
}

void UI_GameOperating_ButtonUI::OnEndDrag(const eng::PointerEventData&) { isDrag = false; }

void UI_GameOperating_ButtonUI::update() {
  if (!isDrag) return;
  stepClock_ += eng::Time::deltaTime();
  // The tolerance keeps a frame of 1/60 s (as a float) from missing its tick.
  const int ticks = static_cast<int>((stepClock_ + 1e-6f) / kTurnStep);
  // At 300 fps about four frames in five stop here, and the pointer motion waits for the next
  // tick.
  if (ticks <= 0) return;
  // The tolerance can grant a tick slightly early, which would leave a tiny negative remainder;
  // the clamp prevents that.
  stepClock_ = std::max(0.0f, stepClock_ - static_cast<float>(ticks) * kTurnStep);
  // A 0.05 s frame holds 3 ticks, so a 12 pixel drag gives 12 x 0.5 / 3 = 2 per tick. With no new
  // event rotateSpeed keeps its value and the view goes on turning.
  if (dragMoved_) {
    // A slow frame that spans several ticks shares its motion out among them, as the
    // 60 fps machine would have seen it come in over its frames.
    rotateSpeed = (dragPosition_ - inputPosition) * 0.5f / static_cast<float>(ticks);
    inputPosition = dragPosition_;
    dragMoved_ = false;
  }
  ShootingPlayerController* rig = ShootingPlayerController::instance();
  for (int i = 0; rig && i < ticks; ++i) rig->RotateView(glm::vec3(rotateSpeed.x, rotateSpeed.y, 0), kTurnStep);
}

void UI_GameOperating_ButtonUI::aimButton_OnClick(eng::SceneObject*) {
  ShootingPlayerController* rig = ShootingPlayerController::instance();
  if (!rig) return;
  if (rig->gamingStatus() == Status::Wait) rig->Aim();
  if (rig->gamingStatus() == Status::Aim) rig->CancelAim();
}

void UI_GameOperating_ButtonUI::fireButton_OnClick(eng::SceneObject*) {
  if (ShootingPlayerController* rig = ShootingPlayerController::instance()) rig->Fire();
}

void UI_GameOperating_ButtonUI::maxZoom(float maxZoomVal) {
  ShootingPlayerController* rig = ShootingPlayerController::instance();
  if (!rig) return;
  if (maxZoomVal > 2) {
    rig->zoomZuvo = true;
    rig->maxZoom = maxZoomVal;
    if (rig->gamingStatus() == Status::Wait) rig->Aim();
    // The status is read again, so this also runs in the same call if Aim() has already changed
    // it.
    if (rig->gamingStatus() == Status::Aim) rig->changeZoomZuvo();
  }
  // The comparison is exact, so a slider that jumps from 18.9 to 19.1 does not trigger it. 19 also
  // passes the check above, so rig->maxZoom is already set.
  if (maxZoomVal == kLowerScopeZoom && rig->gamingStatus() == Status::Aim) {
    rig->CancelAim();
    rig->zoomZuvo = true;
  }
}

FARSHOT_REGISTER(UI_GameOperating_ButtonUI) {
  using U = UI_GameOperating_ButtonUI;
  eng::registerComponent<U>("UI_GameOperating_ButtonUI")
      .field("aimButton", &U::aimButton)
      .field("fireButton", &U::fireButton)
      .field("inputPosition", &U::inputPosition)
      .field("rotateSpeed", &U::rotateSpeed)
      .field("isDrag", &U::isDrag)
      .field("zoomControl", &U::zoomControl);
}

}  // namespace farshot
