#include "engine/app/app.h"

#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/frame_limiter.h"
#include "engine/app/frame_stats.h"
#include "engine/app/main_loop.h"
#include "engine/app/script.h"
#include "engine/app/state_out.h"
#include "engine/audio/audio.h"
#include "engine/core/app_identity.h"
#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/device_language.h"
#include "engine/device/network.h"
#include "engine/device/screen.h"
#include "engine/device/url.h"
#include "engine/device/wall_clock.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/render/render_quality.h"
#include "engine/store/prefs_store.h"
#include "engine/store/prefs_transfer.h"

namespace eng {
namespace {

// Messages start with the command's name, as a shell's tools do.
const char* appName() { return appIdentity().name.c_str(); }

// --quality wins; runs that tests and benchmarks make (headless, fixed step) draw at the one
// fixed level so their pictures and counts match everywhere; a player's run uses the stored
// choice.
void applyQuality(const AppOptions& o) {
  std::optional<QualityLevel> level = RenderQuality::parse(o.quality);
  if (!level && (o.headless || o.fixedDt > 0)) level = RenderQuality::kTestLevel;
  if (!level) {
    const std::string stored = PrefsStore::instance().getString(RenderQuality::kStoreKey, "");
    level = RenderQuality::parse(stored);
    if (!level && !stored.empty())
      log::error("stored picture quality \"", stored, "\" is not Low, Medium or High; using Medium");
  }
  if (level)
    RenderQuality::level(*level);
  else
    RenderQuality::useDefault();
}

AppOptions gOptions;
FramePacing gPacing;
volatile std::sig_atomic_t gStop = 0;

void onSignal(int) { gStop = 1; }

// The running platform, and the screenshots and state snapshots script steps asked for this
// frame; they live only while runApp runs.
Platform* gPlatform = nullptr;
std::vector<std::string> gDueShots;
std::vector<std::string> gDueStates;

bool dueFile(const nlohmann::json& step, std::vector<std::string>& due, std::string& why) {
  const auto file = step.find("file");
  if (file == step.end() || !file->is_string() || file->get<std::string>().empty()) {
    why = "needs a text \"file\"";
    return false;
  }
  due.push_back(file->get<std::string>());
  return true;
}

bool configureDevice(const AppOptions& o) {
  if (!o.contentDir.empty()) setContentRoot(o.contentDir);
  if (!o.lang.empty()) DeviceLanguage::setOverride(o.lang);
  if (o.offline) Network::setForcedOffline(true);
  if (!o.now.empty()) {
    const auto start = WallClock::parse(o.now);
    if (!start) {
      std::fprintf(stderr, "%s: --now needs \"MM/dd/yyyy HH:mm:ss\", got \"%s\"\n", appName(), o.now.c_str());
      return false;
    }
    WallClock::setFixedStart(*start);
  }
  if (o.width > 0) Screen::setResolution(o.width, o.height);
  Random::seed(o.seed ? *o.seed
                      : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return true;
}

// The content folder must be there before anything loads; without it the game can show nothing,
// so it says where it looked and stops.
bool contentFound(const AppOptions& o, const AppConfig& config) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path& root = contentRoot();
  if (!root.empty() && fs::is_directory(root / "scenes", ec)) return true;
  std::string why;
  if (!o.contentDir.empty())
    why = "--content " + o.contentDir + " is not a content folder (it has no scenes/)";
  else if (!root.empty())
    why = "the content folder " + root.string() + " has no scenes/";
  else
    why = "no content folder found: looked for content/ beside the program (" + programDirectory().string() +
          "), for ../share/" + appIdentity().name + " from there, and in $" + contentEnvironmentVariable() +
          "; pass --content DIR";
  std::fprintf(stderr, "%s: %s\n", appName(), why.c_str());
  if (!o.headless && config.showError) config.showError(appIdentity().title + " cannot start: " + why);
  return false;
}

// $XDG_STATE_HOME/APP/APP.log (an absolute XDG_STATE_HOME only, as XDG says), else under
// $HOME/.local/state; empty when neither is set.
std::string defaultLogPath() {
  const std::string name = appIdentity().name;
  const std::string tail = name + "/" + name + ".log";
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/" + tail;
  if (const char* home = std::getenv("HOME"); home && home[0]) return std::string(home) + "/.local/state/" + tail;
  return {};
}

void openLogFile(const AppOptions& o) {
  const std::string path = o.logPath.empty() ? defaultLogPath() : o.logPath;
  if (path.empty()) return;
  // A log that cannot be written is no reason not to play: the lines stay on stderr.
  if (std::string why; !log::openFile(path, why)) log::error("log file: ", why, "; logging to stderr only");
}

// Everything the frame loop needs. It lives on the heap: a browser calls the frame back from its
// own loop after runApp's stack is gone.
struct AppRun {
  using Clock = std::chrono::steady_clock;
  explicit AppRun(std::unique_ptr<Platform> p) : platform(std::move(p)) {}
  std::unique_ptr<Platform> platform;  // destroyed after the world (declared first)
  World world;
  ScriptRunner script;
  FrameLimiter limiter;
  Clock::time_point last;
  long frame = 0;
  std::uint64_t storeChanges = 0;  // the store's file changes the host was last told of
  bool limited = false;
  bool started = false;  // the loop ran: the end writes the run's outputs
  int status = 0;
  std::function<void(const std::string&)> showError;  // AppConfig::showError
};
std::unique_ptr<AppRun> gRun;

// One frame; false once the run is over (frame count reached, quit asked, signal).
bool runFrame(AppRun& r) {
  const AppOptions& o = gOptions;
  if ((o.frames != 0 && r.frame >= o.frames) || r.world.quitRequested() || gStop) return false;
  ++r.frame;
  const auto now = AppRun::Clock::now();
  const double real = std::chrono::duration<double>(now - r.last).count();
  r.last = now;
  FrameProfile::beginFrame();
  r.world.step(o.fixedDt > 0 ? o.fixedDt : real);
  if (r.platform && (!o.drawShotsOnly || !gDueShots.empty())) r.platform->present(r.world);
  FrameProfile::endFrame();
  for (const std::string& shot : gDueShots) {
    if (!r.platform->screenshot(shot)) log::error("script screenshot '", shot, "' not saved");
  }
  gDueShots.clear();
  for (const std::string& state : gDueStates) StateOut::write(state);
  gDueStates.clear();
  // One copy per frame for a burst of writes, where the host keeps files in memory.
  if (const std::uint64_t changes = PrefsStore::instance().stats().fileChanges; changes != r.storeChanges) {
    r.storeChanges = changes;
    hostFilesChanged();
  }
  // A browser paces its own frames; sleeping there would only stall the page.
  if (!mainLoopPacedByHost()) r.limiter.wait(r.limited ? Screen::targetFrameRate() : 0);
  gPacing.frameEnded(AppRun::Clock::now());
  return true;
}

// The run's outputs, then every quit hook and store write, in the order the world needs.
int finishRun(std::unique_ptr<AppRun> run) {
  const AppOptions& o = gOptions;
  int status = run->status;
  if (run->started) {
    Platform* platform = run->platform.get();
    if (!o.screenshotPath.empty()) {
      if (platform && o.drawShotsOnly) platform->present(run->world);
      if (!platform || !platform->screenshot(o.screenshotPath)) {
        log::error("--screenshot: no frame to save in this run");
        status = 1;
      }
    }
    if (!o.stateOutPath.empty() && !StateOut::write(o.stateOutPath)) status = 1;
    if (!o.frameStatsPath.empty() && !writeFrameStats(o.frameStatsPath, FrameProfile::samples())) status = 1;
    if (run->world.exitStatus() != 0) {
      status = run->world.exitStatus();
      if (!o.headless && run->showError) run->showError(run->world.exitReason());
    }
    run->world.quit();
  }
  gPlatform = nullptr;
  gDueShots.clear();
  gDueStates.clear();
  if (FrameProfile::enabled()) {
    StateOut::remove("frameStats");
    FrameProfile::enable(false);
  }
  // The world goes before the platform that draws it, then audio, then the store.
  {
    std::unique_ptr<Platform> platform = std::move(run->platform);
    run.reset();
  }
  Audio::shutdown();
  PrefsStore::instance().checkpoint();
  PrefsStore::instance().close();
  hostFilesChanged();
  return status;
}

// --export-progress / --import-progress: one line saying what was done, or why not.
int transferProgress(const AppOptions& o) {
  PrefsStore& store = PrefsStore::instance();
  std::string error, aside;
  bool ok = true;
  if (!o.exportProgress.empty()) {
    ok = prefs_transfer::exportTo(store, o.exportProgress, error);
    if (ok) std::printf("%s: progress written to %s\n", appName(), o.exportProgress.c_str());
  } else {
    ok = prefs_transfer::importFrom(store, o.importProgress, aside, error);
    if (ok)
      std::printf("%s: progress read from %s; the one before is kept in %s\n", appName(), o.importProgress.c_str(),
                  aside.c_str());
  }
  if (!ok) std::fprintf(stderr, "%s: %s\n", appName(), error.c_str());
  store.close();
  return ok ? 0 : 1;
}

}  // namespace

const AppOptions& appOptions() { return gOptions; }

int runApp(int argc, const char* const* argv, const AppConfig& config) {
  setAppIdentity(config.identity);
  std::string error;
  if (!parseOptions(argc, argv, gOptions, error)) {
    std::fprintf(stderr, "%s: %s\n'%s --help' lists the options\n", appName(), error.c_str(), appName());
    return 2;
  }
  const AppOptions& o = gOptions;
  if (o.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("%s %s\n", appName(), config.version.c_str());
    return 0;
  }
  log::setVerbose(o.verbose);
  openLogFile(o);
  if (!configureDevice(o)) return 2;
  if (!contentFound(o, config)) return 1;
  StateOut::add("app", [version = config.version](nlohmann::json& out) {
    out["version"] = version;
    out["content"] = contentRoot().string();
    out["language"] = std::string(languageName(DeviceLanguage::current()));
  });
  if (o.check) {
    if (!config.checkContent) {
      std::fprintf(stderr, "%s: this build has no content checker\n", appName());
      return 2;
    }
    return config.checkContent(contentRoot().string()) == 0 ? 0 : 1;
  }

  // The store first: the picture quality it keeps decides the window's anti-aliasing.
  PrefsStore::instance().open(o.prefsPath.empty() ? PrefsStore::defaultPath() : o.prefsPath);
  if (!o.exportProgress.empty() || !o.importProgress.empty()) return transferProgress(o);
  applyQuality(o);

  std::unique_ptr<Platform> platform;
  if (!o.headless) {
    if (!config.createPlatform) {
      std::fprintf(stderr, "%s: this build has no window; run with --headless\n", appName());
      PrefsStore::instance().close();
      return 1;
    }
    platform = config.createPlatform(o, error);
    if (!platform) {
      std::fprintf(stderr, "%s: cannot open a window (%s); run with --headless\n", appName(), error.c_str());
      PrefsStore::instance().close();
      return 1;
    }
  } else {
    if (config.createHeadlessPlatform) platform = config.createHeadlessPlatform(o);
    // No one can see a browser in a headless run (tests, servers): the link is only logged.
    setUrlLauncher([](const std::string& url) {
      log::info("openUrl: ", url, " (headless run: no browser started)");
      return true;
    });
  }

  Audio::init(o.headless, [] { return Time::unscaledTime(); });
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  auto run = std::make_unique<AppRun>(std::move(platform));
  run->showError = config.showError;
  Platform* const shown = run->platform.get();
  if (!o.scriptPath.empty() && !run->script.loadFile(o.scriptPath, error)) {
    std::fprintf(stderr, "%s: %s\n", appName(), error.c_str());
    run->status = 2;
  }
  // "screenshot" saves the frame its step runs in, after that frame is drawn, so one run can
  // picture several moments of play; "state_out" writes the --state-out snapshot of that
  // same moment beside it.
  gPlatform = shown;
  ScriptCommands::add("screenshot", [](const nlohmann::json& step, std::string& why) {
    if (!gPlatform) {
      why = "a headless run draws no pixels";
      return false;
    }
    return dueFile(step, gDueShots, why);
  });
  ScriptCommands::add("state_out", [](const nlohmann::json& step, std::string& why) {
    return dueFile(step, gDueStates, why);
  });
  if (run->status != 0) return finishRun(std::move(run));
  World& world = run->world;
  AppRun* r = run.get();
  world.addPhaseHook(FramePhase::Input, [r] {
    Input::beginFrame();
    if (r->platform && !r->platform->pumpEvents()) r->world.requestQuit();
    r->script.runDue(Time::unscaledTime());
  });
  world.addPhaseHook(FramePhase::SceneLoaded, [] { PrefsStore::instance().checkpoint(); });
  if (config.onStart) config.onStart(world);

  const std::string first = o.scene.empty() ? config.startScene : o.scene;
  if (!world.loadSceneNow(first) && first != config.startScene && !config.startScene.empty()) {
    log::error("starting in '", config.startScene, "' instead");
    world.loadSceneNow(config.startScene);
  }

  // Real-time runs keep the target frame rate, window or headless (so a headless run sees
  // the game time per frame a player would); a --fixed-dt run already has its game time
  // per frame and runs flat out.
  const bool limited = o.fixedDt <= 0;
  r->limited = limited;
  r->last = AppRun::Clock::now();
  gPacing.start(r->last);
  StateOut::add("pacing", [limited](nlohmann::json& out) {
    out["limited"] = limited;
    out["targetFrameRate"] = Screen::targetFrameRate();
    out["frames"] = gPacing.frames();
    out["seconds"] = gPacing.seconds();
    out["framesPerSecond"] = gPacing.framesPerSecond();
  });
  if (!o.frameStatsPath.empty()) {
    FrameProfile::enable(true);
    StateOut::add("frameStats", [](nlohmann::json& out) { out = frameStatsSummary(FrameProfile::samples()); });
  }
  r->started = true;
  // The desktop loops here; a browser calls the frame from its own loop and the end comes later.
  gRun = std::move(run);
  return runMainLoop([] { return runFrame(*gRun); }, [] { return finishRun(std::move(gRun)); });
}

}  // namespace eng
