/*
 * Runs the start-up steps in a fixed order: display, day clock, profile, scene request, settings.
 * cappedResolution() is a pure calculation that onStart() feeds with the current screen size, and
 * an empty result leaves the resolution alone.
 */
#include "ui/flow/init_controller.h"

#include "engine/device/screen.h"
#include "engine/scene/type_registry.h"
#include "profile/game_setting_controller.h"
#include "profile/player_data_manager.h"
#include "profile/time_manager.h"
#include "ui/flow/load_scene_controller.h"

namespace farshot {

std::optional<std::pair<int, int>> InitController::cappedResolution(int width, int height) {
  const int target = width > height ? 1920 : 1080;
  // A square screen is held to the 1080 limit. This return also keeps a zero width out of the
  // division below.
  if (width <= target) return std::nullopt;
  // 3840 × 2160 gives 0.5625, so the result is 1920 × 1080.
  const float ratio = static_cast<float>(height) / static_cast<float>(width);
  return std::pair{target, static_cast<int>(static_cast<float>(target) * ratio)};
}

void InitController::onStart() {
  eng::Screen::neverSleep(true);
  eng::Screen::targetFrameRate(kTargetFrameRate);
  if (auto capped = cappedResolution(eng::Screen::width(), eng::Screen::height()))
    eng::Screen::setResolution(capped->first, capped->second, true);

  // The day clock first: the profile's daily reset asks it whether this is a new day.
  TimeManager::inter().Init();
  PlayerDataManager::inter().Init();
  LoadSceneController::LoadScene("Level");
  GameSettingController::inter().Init();
}

FARSHOT_REGISTER(InitController) { eng::registerComponent<InitController>("InitController"); }

}  // namespace farshot
