/*
 * Places its object at the current level's marker and shows the objective panel in slowed time
 * until play is pressed. onStart() schedules the panel and wires its button before it looks up the
 * level, so both still happen when no level is found. ShowObjective() and HideObjective() are a
 * pair: they swap the panel with the gameplay UI and change the global time scale.
 */
#include "ui/flow/player_position_tric.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_button.h"
#include "levels/game_level.h"
#include "match/game_controller.h"
#include "ui/ui_widgets.h"

namespace farshot {

void PlayerPositionTric::onStart() {
  invoke(&PlayerPositionTric::ShowObjective, kShowDelay);
  // The panel's play button is the one way back into the game.
  if (eng::SceneObject* panel = ObjectivePanel.get())
    if (auto* play = panel->getComponentInChildren<GUI_Button>(true))
      play->SetNewListener([self = eng::Ref<PlayerPositionTric>(this)](eng::SceneObject*) {
        // The listener holds a Ref instead of a raw this, so a press that finds it empty does
        // nothing.
        if (PlayerPositionTric* tric = self.get()) tric->HideObjective();
      });
  const GameController* c = GameController::instance();
  if (!c || !c->gameLevel) {
    eng::log::error("PlayerPositionTric ", sceneObject().path(), ": no level to place the player for");
    return;
  }
  levelNum = c->gameLevel->levelID();
  playerPositionHandler(levelNum);
}

void PlayerPositionTric::playerPositionHandler(int num) {
  if (num < 0 || num >= static_cast<int>(pos.size())) return;
  eng::SceneObject* marker = pos[static_cast<std::size_t>(num)].get();
  if (!marker) return;
  transform().position(marker->transform().position());
  transform().rotation(marker->transform().rotation());
  // Markers are only switched on here; one shown by an earlier call stays active.
  marker->setActive(true);
  // Scene data may list fewer texts than markers: keep the panel's text then.
  if (num < static_cast<int>(objectives.size())) ui::setText(objText, objectives[static_cast<std::size_t>(num)]);
  else eng::log::error("PlayerPositionTric ", sceneObject().path(), ": no objective text for level ", num);
}

void PlayerPositionTric::ShowObjective() {
  ui::setShown(GamePlayUI, false);
  ui::setShown(ObjectivePanel, true);
  eng::Time::timeScale(kObjectiveTimeScale);
}

void PlayerPositionTric::HideObjective() {
  ui::setShown(ObjectivePanel, false);
  ui::setShown(GamePlayUI, true);
  // Sets normal speed outright instead of restoring whatever scale was in force before the panel.
  eng::Time::timeScale(1);
}

FARSHOT_REGISTER(PlayerPositionTric) {
  using P = PlayerPositionTric;
  eng::registerComponent<P>("PlayerPositionTric")
      .field("pos", &P::pos)
      .field("levelNum", &P::levelNum)
      .field("ObjectivePanel", &P::ObjectivePanel)
      .field("GamePlayUI", &P::GamePlayUI)
      .field("objText", &P::objText)
      .field("objectives", &P::objectives);
}

}  // namespace farshot
