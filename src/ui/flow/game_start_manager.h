#pragma once
// GameStartManager: the menu scene's start marker. On creation it logs the analytics event
// "Game_Start" (Count 1), so once per entry into the menu scene.
#include "engine/core/scene_object.h"

namespace farshot {

class GameStartManager : public eng::Component {
 public:
  void onCreate() override;
};

}  // namespace farshot
