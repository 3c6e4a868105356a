#pragma once
// --state-out FILE: a JSON snapshot written after the last frame. The app writes the
// scene name, the frame count and the clocks; parts of the game register sections
// (the match, the profile, the settings) under a name of their own.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class StateOut {
 public:
  // The section's producer runs when the snapshot is written; it fills `out` (an object).
  static void add(const std::string& section, std::function<void(nlohmann::json& out)> producer);
  static void remove(const std::string& section);
  // The whole snapshot as text (pretty-printed JSON).
  static std::string snapshot();
  static bool write(const std::string& path);
};

}  // namespace eng
