#pragma once
// The engine's log: error and information lines, one per call, to stderr by default, and the
// same lines to a log file once one is opened. Detail lines (a chatty layer's running
// commentary) are shown only when verbose is on. Tests replace the sink to read what was
// logged (see LogCapture), detail lines included.
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error, Detail };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace log {

void write(LogLevel level, std::string_view line);
// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink setSink(LogSink sink);
// What the log does without a sink: stderr and the log file, detail lines only when verbose.
void writeDefault(LogLevel level, std::string_view line);
// Detail lines reach stderr and the log file only while this is on (off at start).
void setVerbose(bool on);
bool verbose();
// From now on every line shown on stderr also goes to `path` (its folders made, the file
// started anew); false with `error` when it cannot be written, and the log stays on stderr.
bool openFile(const std::string& path, std::string& error);
void closeFile();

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

template <class... A>
void detail(A&&... parts) {
  write(LogLevel::Detail, concat(std::forward<A>(parts)...));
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
  // Information and detail lines.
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
