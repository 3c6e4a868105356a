/*
 * Sends a single analytics event from the creation callback and holds no state, so a second
 * instance would log again.
 */
#include "ui/flow/game_start_manager.h"

#include "engine/device/analytics.h"
#include "engine/scene/type_registry.h"
#include "ui/analytics_events.h"

namespace farshot {

void GameStartManager::onCreate() {
  eng::Analytics::logEvent(analytics_events::kGameStart, analytics_events::kCount, 1);
}

FARSHOT_REGISTER(GameStartManager) { eng::registerComponent<GameStartManager>("GameStartManager"); }

}  // namespace farshot
