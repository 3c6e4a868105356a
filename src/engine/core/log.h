#pragma once
// The engine's log: error and information lines, one per call, to stderr by default.
// Tests replace the sink to read what was logged (see LogCapture).
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace log {

void write(LogLevel level, std::string_view line);
// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink setSink(LogSink sink);

// Text from outside (a stored value, a file) as a log line may show it: at most `maxBytes`
// (cut on a character boundary, then "... (N bytes)"), control characters as \xNN, so a huge
// or multi-line value stays one short line.
std::string excerpt(std::string_view text, std::size_t maxBytes = 64);

template <class... A>
std::string concat(A&&... parts) {
  std::ostringstream s;
  (s << ... << std::forward<A>(parts));
  return s.str();
}

template <class... A>
void error(A&&... parts) {
  write(LogLevel::Error, concat(std::forward<A>(parts)...));
}

template <class... A>
void info(A&&... parts) {
  write(LogLevel::Info, concat(std::forward<A>(parts)...));
}

}  // namespace log

// Collects every line logged while it lives (tests); the previous sink is restored after.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& infos() const { return infos_; }
  bool containsError(std::string_view part) const;
  bool containsInfo(std::string_view part) const;
  void clear();

 private:
  LogSink previous_;
  std::vector<std::string> errors_;
  std::vector<std::string> infos_;
};

}  // namespace eng
