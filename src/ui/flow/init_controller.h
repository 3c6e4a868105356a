#pragma once
// InitController: the start-up scene's one job. When first active it sets up the display
// (no sleeping, 60 frames per second, resolution capped to 1920 wide landscape / 1080 wide
// portrait), starts the day clock and the profile, sends the game to the menu scene
// through the loading scene, and reads the settings (before the switch takes effect).
#include <optional>
#include <utility>

#include "engine/core/scene_object.h"

namespace farshot {

class InitController : public eng::Component {
 public:
  static constexpr int kTargetFrameRate = 60;

  void onStart() override;

  // The capped resolution for a screen of width × height, or none when it stays.
  static std::optional<std::pair<int, int>> cappedResolution(int width, int height);
};

}  // namespace farshot
