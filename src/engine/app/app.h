#pragma once
// The application: parses the command line, sets up the store, the device services,
// audio and (in the window build) the window and renderer, runs the frame loop and
// tears everything down so that every quit hook and store write happens.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/options.h"
#include "engine/core/app_identity.h"

namespace eng {

class World;

// The window and renderer of a window run (null in a headless run). The renderer
// plugs in here; the loop only pumps, draws and presents.
class Platform {
 public:
  virtual ~Platform() = default;
  // Feeds window and input events; false when the window was closed.
  virtual bool pumpEvents() = 0;
  // Draws the world's cameras and UI and presents the frame.
  virtual void present(World& world) = 0;
  virtual bool screenshot(const std::string& pngPath) = 0;
};

struct AppConfig {
  // The app's names (folders, window title, messages); runApp makes it the current identity.
  AppIdentity identity;
  std::string startScene;
  std::string version;  // --version prints it
  // Registers the game's scenes, commands and state sections; runs before the first scene.
  std::function<void(World&)> onStart;
  // Validates all content for --check; answers the number of problems.
  std::function<int(const std::string& contentDir)> checkContent;
  // Opens the window and renderer; null with a reason when there is no display.
  std::function<std::unique_ptr<Platform>(const AppOptions&, std::string& error)> createPlatform;
  // Tells a player who started the game from a desktop menu (no terminal) why it cannot start;
  // a window run only. May be empty.
  std::function<void(const std::string& text)> showError;
  // A headless platform (null renderer) for --screenshot-free runs; may be empty.
  std::function<std::unique_ptr<Platform>(const AppOptions&)> createHeadlessPlatform;
};

// Everything runApp set up, for the hooks that need it.
const AppOptions& appOptions();

int runApp(int argc, const char* const* argv, const AppConfig& config);

}  // namespace eng
