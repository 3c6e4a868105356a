#pragma once
// The command line of the game binary. Every option makes a feature drivable without a
// person (tests, benchmarks, tools); the window build needs none of them.
#include <optional>
#include <string>

namespace eng {

struct AppOptions {
  bool headless = false;
  long frames = 0;      // 0: run until quit
  double fixedDt = 0;   // 0: real frame time
  std::optional<unsigned long long> seed;
  std::string prefsPath;
  std::string scene;
  int width = 0, height = 0;
  std::string lang;
  std::string contentDir;
  std::string now;
  bool offline = false;
  std::string scriptPath;
  std::string stateOutPath;
  std::string frameStatsPath;
  std::string screenshotPath;
  // A window run draws only the frames it saves (script screenshot steps, --screenshot); the
  // game runs as it would, since nothing in the game reads what was drawn.
  bool drawShotsOnly = false;
  // "Low", "Medium" or "High"; empty: the stored choice, or the fixed test level for
  // headless and fixed-step runs.
  std::string quality;
  // Move the saved progress to or from a file, then exit (0 when done).
  std::string exportProgress;
  std::string importProgress;
  bool check = false;
  bool help = false;
  bool version = false;
  bool verbose = false;  // detail lines too (the ad layer's)
  std::string logPath;   // empty: $XDG_STATE_HOME/APP/APP.log
};

// Every option takes "--option value" and "--option=value" (CLI11 underneath). False with a
// one-line message for an unknown option, a missing or a bad value.
bool parseOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);
// The --help text: a usage line, then one line per option.
std::string usageText();

}  // namespace eng
