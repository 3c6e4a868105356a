/*
 * Plays a list of timed steps into the game: simulated input, a quit request, or commands
 * registered by name. Loading checks each step's time and command name and sorts the steps by
 * time; runDue, called again and again with the current time, then runs those that have come due,
 * in order and once. A tap is split over two calls: the press goes in at once and the release
 * waits for the next call. A failing step is logged and counted, and the script goes on.
 */
#include "engine/app/script.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/key.h"

namespace eng {

// index is the zero-based place in the file; sorting by t moves steps, and error messages must
// still name the right one.
struct ScriptRunner::Step {
  double t = 0;
  std::string command;
  nlohmann::json body;
  std::size_t index = 0;
};

namespace {

std::map<std::string, ScriptCommand>& commands() {
  // Built on first use, so a registration that runs during static initialisation finds the map
  // ready whatever the order of source files.
  static std::map<std::string, ScriptCommand> c;
  return c;
}

bool point(const nlohmann::json& s, float& x, float& y, std::string& error) {
  // Presence is tested before access because operator[] on a const JSON object must not be given a
  // missing key.
  if (!s.contains("x") || !s.contains("y") || !s["x"].is_number() || !s["y"].is_number()) {
    error = "needs numbers x and y (pixels, origin bottom-left)";
    return false;
  }
  x = s["x"].get<float>();
  y = s["y"].get<float>();
  return true;
}

}  // namespace

// A second add under the same name replaces the first.
void ScriptCommands::add(const std::string& name, ScriptCommand command) { commands()[name] = std::move(command); }

// The pointer stays valid while other commands are added, since std::map does not move its
// entries.
const ScriptCommand* ScriptCommands::find(const std::string& name) {
  auto it = commands().find(name);
  return it == commands().end() ? nullptr : &it->second;
}

// Defaulted here, where Step is complete; destroying the steps needs the full type.
ScriptRunner::ScriptRunner() = default;
ScriptRunner::~ScriptRunner() = default;
// True for an empty script as well. Queued releases are not looked at: if the last step is a tap,
// its release still needs one more runDue.
bool ScriptRunner::finished() const { return next_ >= steps_.size(); }

bool ScriptRunner::loadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the script";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return loadText(ss.str(), path, error);
}

bool ScriptRunner::loadText(const std::string& text, const std::string& source, std::string& error) {
  source_ = source;
  steps_.clear();
  next_ = 0;
  // With exceptions turned off, bad JSON (empty text too) comes back as a discarded value, tested
  // next.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    error = source + ": a script is a JSON list of steps";
    return false;
  }
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const auto& s = doc[i];
    const std::string where = source + ": step " + std::to_string(i);
    // Only t and do are checked at load time; a step's other fields are checked when it runs.
    if (!s.is_object() || !s.contains("t") || !s["t"].is_number() || !s.contains("do") || !s["do"].is_string()) {
      error = where + ": needs a number \"t\" (seconds) and a text \"do\"";
      return false;
    }
    Step step;
    step.t = s["t"].get<double>();
    step.command = s["do"].get<std::string>();
    step.body = s;
    step.index = i;
    steps_.push_back(std::move(step));
  }
  // Stable, so steps with equal t keep their file order: times 1, 0.5, 1 run as steps 1, 0, 2.
  std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.t < b.t; });
  return true;
}

void ScriptRunner::runDue(double now) {
  // Releases come before new steps, so a tap stays down from one call to the next, and a key
  // tapped again in this call is released before it is pressed anew.
  for (int k : pendingKeyUps_) Input::injectKey(static_cast<Key>(k), false);
  pendingKeyUps_.clear();
  for (int b : pendingButtonUps_) Input::injectMouseButton(static_cast<MouseButton>(b), false);
  pendingButtonUps_.clear();
  for (int b : pendingPadUps_) Input::injectGamepadButton(static_cast<GamepadButton>(b), false);
  pendingPadUps_.clear();
  // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
  // 0.9999999999999999, and a step at 1.0 still runs then.
  while (next_ < steps_.size() && steps_[next_].t <= now + 1e-9) {
    // next_ moves on first, so a failing step is not tried again. s refers into steps_, so a
    // command must not reload this runner's script while it runs.
    const Step& s = steps_[next_++];
    std::string error;
    bool ok = true;
    float x = 0, y = 0;
    if (s.command == "press" || s.command == "move" || s.command == "release") {
      ok = point(s.body, x, y, error);
      if (ok) {
        if (s.command == "press") Input::injectPress(x, y);
        if (s.command == "move") Input::injectMove(x, y);
        if (s.command == "release") Input::injectRelease(x, y);
      }
    } else if (s.command == "key") {
      const std::string name = s.body.value("key", "");
      const auto key = keyFromName(name);
      const std::string state = s.body.value("state", "tap");
      if (!key) {
        ok = false;
        error = "unknown key \"" + name + "\"";
      } else if (state == "down") {
        Input::injectKey(*key, true);
      } else if (state == "up") {
        Input::injectKey(*key, false);
      } else {
        // A state other than down or up counts as a tap.
        Input::injectKey(*key, true);
        pendingKeyUps_.push_back(static_cast<int>(*key));
      }
    } else if (s.command == "mouse") {
      const std::string name = s.body.value("button", "");
      const std::string state = s.body.value("state", "tap");
      if (name != "left" && name != "right" && name != "middle") {
        ok = false;
        error = "needs \"button\": \"left\", \"right\" or \"middle\"";
      } else {
        const MouseButton b = name == "left" ? MouseButton::Left : name == "right" ? MouseButton::Right : MouseButton::Middle;
        // down and tap both press; only tap queues the release for the next call.
        Input::injectMouseButton(b, state != "up");
        if (state == "tap") pendingButtonUps_.push_back(static_cast<int>(b));
      }
    } else if (s.command == "mouse_move") {
      const auto dx = s.body.find("dx"), dy = s.body.find("dy");
      if (dx == s.body.end() || dy == s.body.end() || !dx->is_number() || !dy->is_number()) {
        ok = false;
        error = "needs numbers \"dx\" and \"dy\" (pixels, y up)";
      } else {
        Input::injectMouseMotion(dx->get<float>(), dy->get<float>());
      }
    } else if (s.command == "wheel") {
      const auto n = s.body.find("notches");
      if (n == s.body.end() || !n->is_number()) {
        ok = false;
        error = "needs a number \"notches\"";
      } else {
        Input::injectWheel(n->get<float>());
      }
    } else if (s.command == "pad_button") {
      static const std::pair<const char*, GamepadButton> kNames[] = {
          {"a", GamepadButton::A}, {"b", GamepadButton::B}, {"x", GamepadButton::X}, {"y", GamepadButton::Y},
          {"back", GamepadButton::Back}, {"start", GamepadButton::Start},
          {"left_shoulder", GamepadButton::LeftShoulder}, {"right_shoulder", GamepadButton::RightShoulder},
          {"dpad_up", GamepadButton::DPadUp}, {"dpad_down", GamepadButton::DPadDown},
          {"dpad_left", GamepadButton::DPadLeft}, {"dpad_right", GamepadButton::DPadRight}};
      const std::string name = s.body.value("button", "");
      const std::string state = s.body.value("state", "tap");
      const auto* found = std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& n) { return name == n.first; });
      if (found == std::end(kNames)) {
        ok = false;
        error = "unknown pad button \"" + name + "\"";
      } else {
        Input::injectGamepadButton(found->second, state != "up");
        if (state == "tap") pendingPadUps_.push_back(static_cast<int>(found->second));
      }
    } else if (s.command == "pad_axis") {
      static const std::pair<const char*, GamepadAxis> kAxes[] = {
          {"left_x", GamepadAxis::LeftX}, {"left_y", GamepadAxis::LeftY}, {"right_x", GamepadAxis::RightX},
          {"right_y", GamepadAxis::RightY}, {"left_trigger", GamepadAxis::LeftTrigger},
          {"right_trigger", GamepadAxis::RightTrigger}};
      const std::string name = s.body.value("axis", "");
      const auto v = s.body.find("value");
      const auto* found = std::find_if(std::begin(kAxes), std::end(kAxes), [&](const auto& n) { return name == n.first; });
      if (found == std::end(kAxes) || v == s.body.end() || !v->is_number()) {
        ok = false;
        error = "needs a pad \"axis\" (left_x ... right_trigger) and a number \"value\"";
      } else {
        Input::injectGamepadAxis(found->second, v->get<float>());
      }
    } else if (s.command == "focus") {
      const auto on = s.body.find("on");
      if (on == s.body.end() || !on->is_boolean()) {
        ok = false;
        error = "needs a boolean \"on\"";
      } else {
        Input::injectFocus(on->get<bool>());
      }
    } else if (s.command == "quit") {
      // Without a current world this does nothing and is no failure. The loop goes on, so other
      // steps due now still run after the request.
      if (World* w = World::currentOrNull()) w->requestQuit();
    } else if (const ScriptCommand* c = ScriptCommands::find(s.command)) {
      // Reached after the built-in names, so a registered command with one of those names never
      // runs from a script. It reports failure by answering false, with the reason in error.
      ok = (*c)(s.body, error);
    } else {
      ok = false;
      error = "unknown command \"" + s.command + "\"";
    }
    if (!ok) {
      ++failures_;
      log::error(source_, ": step ", s.index, " (", s.command, "): ", error);
    }
  }
}

}  // namespace eng
