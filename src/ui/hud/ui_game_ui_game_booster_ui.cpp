/*
 * Takes one booster button from its stock to its effect on the rig. onStart loads the count and
 * clears haveBooster when nothing is left; UseBooster tests that flag, then the rig's own flag for
 * the effect, before it applies and spends anything. Nothing here sets haveBooster back to true,
 * so one successful use is the last for this component.
 */
#include "ui/hud/ui_game_ui_game_booster_ui.h"

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "kit/widgets/gui_materials.h"
#include "levels/game_level.h"
#include "match/game_controller.h"
#include "shooter/shooting_player_controller.h"
#include "ui/ui_widgets.h"

namespace farshot {

void UI_GameUI_GameBoosterUI::onStart() {
  guiMaterials = getComponent<GUI_Materials>();
  ShootingGameBooster* b = booster.get();
  if (!b) {
    eng::log::error("UI_GameUI_GameBoosterUI ", sceneObject().path(), ": no booster set");
    haveBooster = false;
    SetGrayShader();
    return;
  }
  // The count is read only after Load.
  b->Load();
  if (b->count() <= 0) {
    ui::setShown(countUI, false);
    haveBooster = false;
    SetGrayShader();
  }
  if (eng::Image* i = icon.get()) i->sprite(b->icon);
  // Boosters are offered only in levels with a score goal; in others the whole button object is
  // switched off.
  if (GameController* c = GameController::instance())
    if (const GameLevel* level = c->gameLevel.get())
      sceneObject().setActive(level->goalType() == ShootingGameGoalType::Score);
}

void UI_GameUI_GameBoosterUI::update() {
  if (ui::isShown(countUI) && booster) ui::setText(countText, std::to_string(booster->count()));
}

bool UI_GameUI_GameBoosterUI::UseBooster() {
  if (!haveBooster || !booster) return false;
  ShootingPlayerController* rig = ShootingPlayerController::instance();
  if (!rig) return false;
  // Each case returns before changing anything when its effect is already on, so a second press
  // costs no booster.
  switch (booster->type) {
    case ShootingGameBooster::BoosterType::ScoreBouns:
      if (rig->useScoreBouns()) return false;
      rig->useScoreBouns(true);
      break;
    case ShootingGameBooster::BoosterType::MaxZoom:
      if (rig->useMaxZoom()) return false;
      rig->useMaxZoom(true);
      break;
    case ShootingGameBooster::BoosterType::ClearWind:
      if (rig->useClearWind()) return false;
      rig->useClearWind(true);
      if (GameController* c = GameController::instance()) c->ClearWind();
      break;
  }
  // Reached only once the effect is set, so failed attempts leave the count alone.
  booster->ChangeCount(-1);
  SetGrayShader();
  haveBooster = false;
  return true;
}

void UI_GameUI_GameBoosterUI::SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent) {
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(clickEvent));
}

void UI_GameUI_GameBoosterUI::SetGrayShader() {
  if (GUI_Materials* m = guiMaterials.get()) m->SetGrayShader();
}

// Without a booster this falls back to ClearWind, so the answer means something only after
// UseBooster has returned true.
ShootingGameBooster::BoosterType UI_GameUI_GameBoosterUI::boosterType() const {
  return booster ? booster->type : ShootingGameBooster::BoosterType::ClearWind;
}

FARSHOT_REGISTER(UI_GameUI_GameBoosterUI) {
  using B = UI_GameUI_GameBoosterUI;
  eng::registerComponent<B>("UI_GameUI_GameBoosterUI")
      .field("button", &B::button)
      .field("booster", &B::booster)
      .field("countUI", &B::countUI)
      .field("countText", &B::countText)
      .field("icon", &B::icon)
      .field("guiMaterials", &B::guiMaterials)
      .field("haveBooster", &B::haveBooster);
}

}  // namespace farshot
