/*
 * Turns the command line into AppOptions and makes the help text from the same option table. CLI11
 * splits the arguments, writing plain texts and flags straight into the options, and the numbers
 * and the size into RawValues as text. Only when no words are left over does convert check those
 * texts and fill the typed fields. The first problem found ends parsing with one message.
 */
#include "engine/app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string_view>

#include "engine/core/app_identity.h"

namespace eng {
namespace {

// Accepts text only if all of it is a number: "12x" stops at the x and fails, and so do empty
// text, a leading plus sign or space, and a value too big for T.
template <class T>
bool number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is no
// whole number. Both sides must lie in 1 to 16384.
bool parseSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}

// The values as the command line gave them; checked and converted after CLI11 has split them, so
// every bad value gets our own one-line reason.
struct RawValues {
  std::string frames, fixedDt, seed, size;
};

// One table of options for parsing and for --help, so the help can never miss one.
void describe(CLI::App& app, AppOptions& o, RawValues& raw) {
  // CLI11 keeps references to the fields of o and raw and fills them during parse, so both must
  // still exist then. The loop at the end changes only options already added, so a new option
  // belongs above it.
  app.set_help_flag("-h,--help", "print this help and exit");
  app.add_flag("--version", o.version, "print the version and exit");
  app.add_flag("--headless", o.headless, "run without a window or sound device (same game logic)");
  app.add_option("--frames", raw.frames, "stop after N frames (0: run until quit)")->type_name("N");
  app.add_option("--fixed-dt", raw.fixedDt, "every frame lasts S seconds of real time, S in (0, 1]")->type_name("S");
  app.add_option("--seed", raw.seed, "seed of the random generator")->type_name("N");
  app.add_option("--prefs", o.prefsPath, "preferences store (default $XDG_DATA_HOME/" + appIdentity().name + "/prefs.sqlite3)")
      ->type_name("PATH");
  app.add_option("--scene", o.scene, "start in this scene instead of the start-up scene")->type_name("NAME");
  app.add_option("--size", raw.size, "window or screen size in pixels, e.g. 1280x720")->type_name("WxH");
  app.add_option("--lang", o.lang, "language instead of the system's (en, zh, ...)")->type_name("CODE");
  app.add_option("--content", o.contentDir, "content folder (scenes/, templates/, resources/)")->type_name("DIR");
  app.add_option("--now", o.now, "the wall clock starts at this date and time")->type_name("\"MM/dd/yyyy HH:mm:ss\"");
  app.add_flag("--offline", o.offline, "the network is unreachable");
  app.add_option("--script", o.scriptPath, "run the timed steps of this JSON file")->type_name("FILE");
  app.add_option("--state-out", o.stateOutPath, "write a JSON snapshot of the game after the last frame")
      ->type_name("FILE");
  app.add_option("--frame-stats", o.frameStatsPath,
                 "write per-frame CPU times, memory and draw counts as JSON after the last frame")
      ->type_name("FILE");
  app.add_option("--screenshot", o.screenshotPath, "save the last frame as PNG")->type_name("FILE");
  app.add_flag("--draw-shots-only", o.drawShotsOnly, "draw only the frames that are saved");
  app.add_option("--quality", o.quality, "picture quality: Low, Medium or High (default: the stored choice)")
      ->type_name("LEVEL")
      ->check(CLI::IsMember({"Low", "Medium", "High"}));
  app.add_option("--export-progress", o.exportProgress, "write the saved progress to FILE and exit")
      ->type_name("FILE");
  app.add_option("--import-progress", o.importProgress,
                 "replace the saved progress with FILE (the current one is kept beside the store) and exit")
      ->type_name("FILE");
  app.add_flag("--check", o.check, "validate all content, print every problem, exit non-zero if any");
  app.add_flag("--verbose", o.verbose, "log the detail lines too (the ad layer's)");
  app.add_option("--log", o.logPath, "also write the log to FILE (default $XDG_STATE_HOME/" + appIdentity().name + "/" +
                                         appIdentity().name + ".log)")
      ->type_name("FILE");
  // A repeated option keeps its last value, as it always has.
  for (CLI::Option* opt : app.get_options()) opt->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// The option a CLI11 message starts with ("--frames: 1 required N missing"), or the message.
std::string optionOf(const std::string& message) {
  const auto colon = message.find(':');
  return colon == std::string::npos ? message : message.substr(0, colon);
}

bool convert(const RawValues& raw, AppOptions& o, std::string& error) {
  // Empty text means the option was not given, and the default in o stands. The comma expression
  // sets the message first and then returns false.
  if (!raw.frames.empty() && (!number(std::string_view(raw.frames), o.frames) || o.frames < 0))
    return error = "--frames needs a whole number >= 0", false;
  if (!raw.fixedDt.empty()) {
    try {
      // stod stops quietly at the first character it cannot use: for "0.5s" used is 3 of 4, so the
      // text is refused. The range test is written as !(x > 0) so that NaN fails too, and throw 0
      // joins these cases with stod's own exceptions.
      std::size_t used = 0;
      o.fixedDt = std::stod(raw.fixedDt, &used);
      if (used != raw.fixedDt.size() || !(o.fixedDt > 0) || o.fixedDt > 1) throw 0;
    } catch (...) {
      return error = "--fixed-dt needs seconds in (0, 1]", false;
    }
  }
  if (!raw.seed.empty()) {
    // Parsed as unsigned, so "-1" is refused; the local keeps the optional seed empty until the
    // text has passed.
    unsigned long long s = 0;
    if (!number(std::string_view(raw.seed), s)) return error = "--seed needs a whole number", false;
    o.seed = s;
  }
  if (!raw.size.empty() && !parseSize(raw.size, o.width, o.height))
    return error = "--size needs WxH, e.g. 1280x720", false;
  return true;
}

}  // namespace

std::string usageText() {
  CLI::App app(appIdentity().summary, appIdentity().name);
  // These two only give describe something to bind to; nothing is parsed here.
  AppOptions o;
  RawValues raw;
  describe(app, o, raw);
  app.footer("Every option also takes the form --option=value.");
  return app.help();
}

bool parseOptions(int argc, const char* const* argv, AppOptions& o, std::string& error) {
  CLI::App app("", appIdentity().name);
  RawValues raw;
  describe(app, o, raw);
  // Unknown arguments are collected and named in our own words below.
  app.allow_extras();
  // CallForHelp and ArgumentMismatch both derive from ParseError, so the general handler has to
  // stay last.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Returns before the leftover and number checks: "--help --frames abc" still answers true,
    // with frames at its default.
    o.help = true;
    return true;
  } catch (const CLI::ArgumentMismatch& e) {
    error = optionOf(e.what()) + " needs a value";
    return false;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }
  // A stray word without dashes lands here too; only the first leftover is named.
  if (!app.remaining().empty()) {
    error = "unknown option " + app.remaining().front();
    return false;
  }
  return convert(raw, o, error);
}

}  // namespace eng
