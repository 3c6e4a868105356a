#pragma once
// GameLevelCarrier: hands a level chosen in the menu to the level scene. The game
// controller's gameLevelPrefab is a handle, and the menu's catalogue dies with the menu
// scene, so the chosen level's whole catalogue is copied into the persistent set (one copy
// at a time: the previous one is destroyed) and the handle points at the copy's level at the
// same position. The copy keeps the manager's object name, so it reads and writes the same
// progress keys. Called by the menus' play buttons and the battle button; lives as a root
// object "ChosenCatalogue".
#include "engine/core/scene_object.h"

namespace farshot {

class GameLevel;

class GameLevelCarrier : public eng::Component {
 public:
  static constexpr const char* kHolderName = "ChosenCatalogue";

  // Puts the persistent copy of `level` into GameController::gameLevelPrefab and answers
  // it; a level outside its catalogue (no manager, not listed) is handed over as it is.
  static GameLevel* Carry(GameLevel& level);
};

}  // namespace farshot
