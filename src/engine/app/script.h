#pragma once
// Automation scripts (--script FILE): a JSON list of timed steps on the unscaled clock,
//   [{"t": 0.5, "do": "press", "x": 640, "y": 360}, {"t": 0.6, "do": "release", "x": 640, "y": 360},
//    {"t": 1.0, "do": "key", "key": "escape"}, {"t": 2.0, "do": "quit"}]
//    {"t": 1.1, "do": "mouse", "button": "right", "state": "down"}, {"t": 1.2, "do": "mouse_move", "dx": 40, "dy": 0},
//    {"t": 1.3, "do": "wheel", "notches": 2}, {"t": 1.4, "do": "focus", "on": false}]
// The engine knows press, move, release, key, mouse (a button as the mouse has it: the left one
// also presses the pointer where it is, unless the pointer is captured), mouse_move (relative motion in pixels, y up), wheel, focus (the
// window gains or loses the focus), pad_button ("a", "b", ..., "right_shoulder"; state down, up
// or tap), pad_axis ("left_x" ... "right_trigger", value) and quit; other parts register their own
// commands (the UI registers "click", the shooter "look_at", the match "book_shot").
// Steps run in the input phase of the first frame whose unscaled time reaches t.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// A command handler: false with a reason when the step cannot be carried out.
using ScriptCommand = std::function<bool(const nlohmann::json& step, std::string& error)>;

class ScriptCommands {
 public:
  static void add(const std::string& name, ScriptCommand command);
  static const ScriptCommand* find(const std::string& name);
};

class ScriptRunner {
 public:
  ScriptRunner();
  ~ScriptRunner();
  // False with a message naming the file and the step for unreadable JSON or a bad step.
  bool loadFile(const std::string& path, std::string& error);
  bool loadText(const std::string& text, const std::string& source, std::string& error);
  // Runs every step that is due at `now`; a failing step logs one error line and the script goes on.
  void runDue(double now);
  bool finished() const;
  std::size_t failures() const { return failures_; }

 private:
  struct Step;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::size_t failures_ = 0;
  std::string source_;
  bool keyRelease_ = false;
  std::vector<int> pendingKeyUps_;
  std::vector<int> pendingButtonUps_;
  std::vector<int> pendingPadUps_;
};

}  // namespace eng
