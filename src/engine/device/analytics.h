#pragma once
// Analytics: the game's event log, kept on the device. Each event is one JSON line,
//   {"event":"Game_Start","param":"Count","value":1,"time":"03/14/2025 09:30:00"}
// appended to analytics.jsonl in the folder of the preferences database, and told to the
// log as an info line. With the store in memory (or closed) only the log line is written.
// Class-wide, main thread only; a file that cannot be written logs one error line per event.
#include <string>
#include <string_view>

namespace eng {

class Analytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  static void logEvent(std::string_view name, std::string_view param, int value);
  // Where events go now: beside the open preferences file, or "" when there is none.
  static std::string filePath();
};

}  // namespace eng
