/*
 * Keeps the scope overlay in step with the rig. Status and reset events show or hide the group,
 * while update() fits the reticle to the lens and writes the ring under aim. Without a rig among
 * the parents no event is subscribed and update() does nothing, so the overlay stays hidden.
 */
#include "shooter/ui_red_dot_ui.h"

#include <string>

#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levels/game_level.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "shooter/shooting_red_dot.h"

namespace farshot {

using Status = ShootingPlayerController::PlayerGamingStatus;

void UI_RedDotUI::onStart() {
  m_rect = getComponent<eng::RectTransform>();
  // The search replaces whatever rig the scene data had put in this field.
  playerController = sceneObject().getComponentInParent<ShootingPlayerController>();
  if (ShootingPlayerController* rig = playerController.get()) {
    rig->onPlayerGamingStatusChange.add(this, &UI_RedDotUI::OnPlayerGamingStatusChange);
    rig->onResetPlayer.add(this, &UI_RedDotUI::OnPlayerReset);
  }
  showUI(false);
}

void UI_RedDotUI::update() {
  const ShootingPlayerController* rig = playerController.get();
  if (!rig) return;
  const eng::Image* sizing = slider.get();
  if (sizing && sizing->sceneObject().activeSelf()) {
    // Without a rect the last known screenSize stays in use.
    if (const eng::RectTransform* area = m_rect.get()) screenSize = area->size();
    // The lens's shares of the view scale the overlay area: uSize 0.3 on an area 1000 wide makes
    // the reticle 300 wide.
    const ShootingRedDot* scope = rig->redDot();
    if (eng::RectTransform* reticle = redDot.get(); reticle && scope)
      reticle->sizeDelta(glm::vec2(screenSize.x * scope->uSize(), screenSize.y * scope->vSize()));
  }
  // Starts empty, so the label clears as soon as one condition below fails; a ring of 10 reads
  // "10Point".
  std::string text;
  const GameController* controller = GameController::instance();
  const GameLevel* level = controller ? controller->gameLevel.get() : nullptr;
  const FireData* shot = rig->fireData();
  if (rig->gamingStatus() == Status::Aim && level && level->goalType() == ShootingGameGoalType::Score &&
      level->gameMode() != ShootingGameMode::Battle && shot && shot->ring >= 1)
    text = std::to_string(shot->ring) + "Point";
  // Written only on a change, since this runs every frame.
  if (eng::Text* label = targetNameText.get(); label && label->text() != text) label->text(text);
}

void UI_RedDotUI::OnPlayerGamingStatusChange(Status changeStatus) {
  if (changeStatus != Status::Aim) {
    showUI(false);
    return;
  }
  const ShootingPlayerController* rig = playerController.get();
  // The computer's aiming leaves the group as it is instead of showing it.
  if (rig && rig->isAIControl()) return;
  showUI(true);
}

void UI_RedDotUI::OnPlayerReset() { showUI(false); }

void UI_RedDotUI::showUI(bool show) {
  if (eng::SceneObject* group = ui.get()) group->setActive(show);
}

FARSHOT_REGISTER(UI_RedDotUI) {
  eng::registerComponent<UI_RedDotUI>("UI_RedDotUI")
      .field("ui", &UI_RedDotUI::ui)
      .field("slider", &UI_RedDotUI::slider)
      .field("targetNameText", &UI_RedDotUI::targetNameText)
      .field("redDot", &UI_RedDotUI::redDot)
      .field("playerController", &UI_RedDotUI::playerController)
      .field("m_rect", &UI_RedDotUI::m_rect)
      .field("screenSize", &UI_RedDotUI::screenSize);
}

}  // namespace farshot
