#pragma once
// Who the running program is. The engine's folders, windows and messages carry the app's
// names, which the app passes in (AppConfig::identity, or at static initialisation for
// programs that never call runApp, such as test binaries) before anything reads them.
#include <string>

namespace eng {

struct AppIdentity {
  // Lower case, no spaces: folder names (share/NAME, $XDG_DATA_HOME/NAME) and the command
  // named in messages.
  std::string name = "app";
  // The window's title and the message boxes'.
  std::string title = "App";
  // The first line of --help.
  std::string summary;
};

const AppIdentity& appIdentity();
void setAppIdentity(AppIdentity identity);
// The environment variable that names the content folder: NAME_CONTENT in capitals.
std::string contentEnvironmentVariable();

}  // namespace eng
