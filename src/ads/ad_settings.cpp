/*
 * Turns a JSON file of ad network identifiers and simulation options into an AdSettings, starting
 * from built-in defaults and overwriting only values that are present and of the right kind. load
 * checks the name, reads the file under the content root and passes its text to parse, which walks
 * the networks through a Reader and finally has checkIdentifiers look at the merged result.
 * Problems are logged with the source and the path of the key, and the caller still gets a
 * settings object back. The numeric value of AdNet indexes the tables here, so their rows must
 * keep its order.
 */
#include "ads/ad_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace farshot {
namespace {

using Json = nlohmann::json;

// The identifiers each network cannot work without.
struct Required {
  bool appKey, interstitial, banner, rewarded;
};
// Used only for reporting: a missing identifier is logged, but the network's settings stay as they
// are. A new network needs a row here and a name in adNetName.
constexpr std::array<Required, 5> kRequired{{
    {false, true, false, false},   // A: placement id
    {true, true, true, true},      // B: app, interstitial, banner, rewarded
    {false, true, false, false},   // C: home-screen location
    {true, false, false, false},   // D: game id
    {false, false, false, false},  // E: none
}};

// Copies values out of JSON objects into fields that already hold their defaults. An absent key is
// silent, while a value of the wrong kind is logged and leaves its field untouched, so one bad
// entry does not cost the others.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  void problem(const std::string& path, const std::string& what) const {
    eng::log::error("ads settings: ", source_, ": ", path, ": ", what, "; the built-in default stays");
  }

  void text(const Json& obj, const char* key, const std::string& path, std::string& out) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_string())
      out = it->get<std::string>();
    else
      problem(path + "/" + key, "expected text");
  }
  void number(const Json& obj, const char* key, const std::string& path, double& out) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    // Whole numbers pass as well as fractions, and 0 is allowed. A value of -1 is reported and the
    // earlier delay or duration stays.
    if (it->is_number() && it->get<double>() >= 0)
      out = it->get<double>();
    else
      problem(path + "/" + key, "expected a number of 0 or more");
  }
  void integer(const Json& obj, const char* key, const std::string& path, int& out) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    // Goes by how the number is written: 10 is accepted, but 10.0 is a floating-point value to the
    // JSON library and is reported.
    if (it->is_number_integer())
      out = it->get<int>();
    else
      problem(path + "/" + key, "expected an integer");
  }
  void flag(const Json& obj, const char* key, const std::string& path, bool& out) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_boolean())
      out = it->get<bool>();
    else
      problem(path + "/" + key, "expected true or false");
  }
  // A misspelt key must not pass silently: it would leave a default in force unnoticed.
  void onlyKeys(const Json& obj, std::initializer_list<std::string_view> known,
                const std::string& path) const {
    // Goes through all the keys instead of stopping at the first bad one, so a single run lists
    // every misspelling. It only reports; the known keys beside them are still read.
    for (const auto& [key, value] : obj.items()) {
      bool ok = false;
      for (std::string_view k : known) ok = ok || key == k;
      if (!ok) problem(path + "/" + key, "unknown key");
    }
  }

  void simulation(const Json& obj, const std::string& path, eng::SimulatedAdSettings& s) const {
    // This list must hold every key read below. One left out would be applied and yet logged as
    // unknown.
    onlyKeys(obj,
             {"loadDelay", "showSeconds", "rewardedSeconds", "failLoads", "skipRewarded", "autoLoad",
              "rewardType", "rewardAmount"},
             path);
    number(obj, "loadDelay", path, s.loadDelay);
    number(obj, "showSeconds", path, s.showSeconds);
    number(obj, "rewardedSeconds", path, s.rewardedSeconds);
    flag(obj, "failLoads", path, s.failLoads);
    flag(obj, "skipRewarded", path, s.skipRewarded);
    flag(obj, "autoLoad", path, s.autoLoad);
    text(obj, "rewardType", path, s.rewardType);
    integer(obj, "rewardAmount", path, s.rewardAmount);
  }

  void network(const Json& obj, const std::string& path, AdNetworkSetting& n) const {
    onlyKeys(obj, {"label", "appKey", "interstitial", "banner", "rewarded", "simulation"}, path);
    text(obj, "label", path, n.label);
    text(obj, "appKey", path, n.appKey);
    text(obj, "interstitial", path, n.interstitial);
    text(obj, "banner", path, n.banner);
    text(obj, "rewarded", path, n.rewarded);
    // Handled apart from the text fields because it is nested: the longer path makes a message
    // read like "/networks/A/simulation/loadDelay". Anything but an object is one problem, and all
    // the simulation defaults stay.
    if (const auto it = obj.find("simulation"); it != obj.end()) {
      if (it->is_object())
        simulation(*it, path + "/simulation", n.simulation);
      else
        problem(path + "/simulation", "expected an object");
    }
  }

 private:
  // A view, not a copy: the string behind it must outlive the reader. parse keeps its reader
  // local, so the caller's argument lasts long enough.
  std::string_view source_;
};

// Runs after the file has been merged over the defaults, so it also covers networks the file
// leaves out. An empty string counts as missing. An identifier of the wrong type can therefore
// give two messages, "expected text" from the Reader and "missing" from here.
void checkIdentifiers(const AdSettings& s, std::string_view source) {
  for (AdNet net : kAllAdNets) {
    const AdNetworkSetting& n = s[net];
    const Required& r = kRequired[static_cast<int>(net)];
    const std::string path = "/networks/" + std::string(adNetName(net));
    auto need = [&](bool required, const std::string& value, const char* key) {
      if (required && value.empty())
        eng::log::error("ads settings: ", source, ": ", path, "/", key, ": missing; network ", adNetName(net),
                        " cannot serve without it");
    };
    need(r.appKey, n.appKey, "appKey");
    need(r.interstitial, n.interstitial, "interstitial");
    need(r.banner, n.banner, "banner");
    need(r.rewarded, n.rewarded, "rewarded");
  }
}

}  // namespace

// These names double as the keys under "networks" in the file. The returned view points at a
// string literal, so it stays valid after the call.
std::string_view adNetName(AdNet net) {
  constexpr std::array<std::string_view, 5> kNames{"A", "B", "C", "D", "E"};
  return kNames[static_cast<int>(net)];
}

// The base that parse writes over, and the whole result when a file cannot be used. Labels come
// out as "NetworkA" to "NetworkE".
AdSettings AdSettings::defaults() {
  AdSettings s;
  for (AdNet net : kAllAdNets) s[net].label = "Network" + std::string(adNetName(net));
  // The engine's ad service refills its own cache after start-up and after each show.
  s[AdNet::D].simulation.autoLoad = true;
  return s;
}

AdSettings AdSettings::parse(std::string_view text, std::string_view source) {
  AdSettings s = defaults();
  const Reader reader(source);
  // A file that is no settings object at all is one problem, told once: its identifiers are
  // then all missing, and listing each would bury the cause.
  Json root;
  std::string broken;
  // Caught before the parser so that the log says "empty" instead of giving a syntax error; text
  // of blanks and line breaks alone counts too.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    broken = "empty";
  } else {
    try {
      root = Json::parse(text.begin(), text.end());
      // Text such as [1] is valid JSON but has no keys to look up; it is reported as "a JSON
      // array, not an object".
      if (!root.is_object()) broken = std::string("a JSON ") + root.type_name() + ", not an object";
    } catch (const Json::parse_error& e) {
      // "[json.exception.parse_error.101] parse error at line 1, column 14: ...": the part a
      // person fixing the file needs.
      const std::string what = e.what();
      // The search is for the words with a space, so the "parse_error" inside the bracketed prefix
      // does not match and the cut falls after it. If the words are not found, the whole message
      // is kept.
      const auto at = what.find("parse error");
      broken = "not valid JSON (" + (at == std::string::npos ? what : what.substr(at)) + ")";
    }
  }
  // Returns before checkIdentifiers, which could otherwise add up to seven lines: one each for A,
  // C and D, and four for B.
  if (!broken.empty()) {
    eng::log::error("ads settings: ", source, ": ", broken, "; not a JSON object of settings, so no network has ",
                    "identifiers and the built-in defaults stay");
    return s;
  }
  reader.onlyKeys(root, {"networks"}, "");
  if (const auto it = root.find("networks"); it != root.end() && it->is_object()) {
    for (const auto& [key, value] : it->items()) {
      const std::string path = "/networks/" + key;
      bool known = false;
      // Finds the AdNet for a key by comparing names, case included: "B" fills that network's
      // entry, while "b" matches none and is reported as unknown.
      for (AdNet net : kAllAdNets) {
        if (key != adNetName(net)) continue;
        known = true;
        if (value.is_object())
          reader.network(value, path, s[net]);
        else
          reader.problem(path, "expected an object");
      }
      if (!known) reader.problem(path, "unknown network (A to E)");
    }
  } else {
    // Covers both a missing "networks" and one that is not an object. Unlike broken text, this
    // does not return early, so the identifier check still follows.
    reader.problem("/networks", "expected an object of networks A to E");
  }
  checkIdentifiers(s, source);
  return s;
}

AdSettings AdSettings::load(std::string_view relative) {
  const std::string source(relative);
  // Comes before any path is built, so a name that is refused never reaches the file system.
  if (auto why = eng::resourceNameProblem(relative)) {
    eng::log::error("ads settings: '", source, "': ", *why, "; no network has identifiers");
    return defaults();
  }
  const std::filesystem::path path = eng::contentRoot() / std::filesystem::path(source);
  // Binary mode hands the bytes to the parser as stored, with no line-end translation on platforms
  // that do one.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    eng::log::error("ads settings: cannot read ", path.string(), "; no network has identifiers");
    return defaults();
  }
  std::stringstream text;
  // Inserting nothing sets the fail bit on text, but only str() is used afterwards and it does not
  // depend on that state.
  text << in.rdbuf();  // an empty file reads as "" and is reported by parse
  // Messages from parse name the relative path the caller gave, not the full one under the content
  // root.
  return parse(text.str(), source);
}

}  // namespace farshot
