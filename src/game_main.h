#pragma once
// What the game adds to the engine's application: its start scene and its hooks.
#include "engine/app/app.h"

namespace farshot {

eng::AppConfig gameConfig();

}  // namespace farshot
