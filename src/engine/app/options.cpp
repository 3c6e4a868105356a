#include "engine/app/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace eng {
namespace {

template <class T>
bool number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

bool parseSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}

}  // namespace

const char* usageText() {
  return "usage: farshot [--headless] [--frames N] [--fixed-dt S] [--seed N] [--prefs PATH] [--scene NAME]\n"
         "               [--size WxH] [--lang CODE] [--content DIR] [--now \"MM/dd/yyyy HH:mm:ss\"] [--offline]\n"
         "               [--script FILE] [--state-out FILE] [--screenshot FILE] [--draw-shots-only] [--check]\n";
}

bool parseOptions(int argc, const char* const* argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--draw-shots-only") {
      o.drawShotsOnly = true;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!number(v, o.frames) || o.frames < 0) return error = "--frames needs a whole number >= 0", false;
    } else if (a == "--fixed-dt") {
      if (!value(v)) return false;
      try {
        std::size_t used = 0;
        o.fixedDt = std::stod(std::string(v), &used);
        if (used != v.size() || !(o.fixedDt > 0) || o.fixedDt > 1) throw 0;
      } catch (...) {
        return error = "--fixed-dt needs seconds in (0, 1]", false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      unsigned long long s = 0;
      if (!number(v, s)) return error = "--seed needs a whole number", false;
      o.seed = s;
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, o.width, o.height)) return error = "--size needs WxH, e.g. 1280x720", false;
    } else if (a == "--prefs" || a == "--scene" || a == "--lang" || a == "--content" || a == "--now" ||
               a == "--script" || a == "--state-out" || a == "--screenshot") {
      if (!value(v)) return false;
      std::string* slot = a == "--prefs"       ? &o.prefsPath
                          : a == "--scene"     ? &o.scene
                          : a == "--lang"      ? &o.lang
                          : a == "--content"   ? &o.contentDir
                          : a == "--now"       ? &o.now
                          : a == "--script"    ? &o.scriptPath
                          : a == "--state-out" ? &o.stateOutPath
                                               : &o.screenshotPath;
      *slot = std::string(v);
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  return true;
}

}  // namespace eng
