#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {

LogSink& sink() {
  static LogSink s;
  return s;
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view line) {
  if (auto& s = sink()) {
    s(level, line);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(line.size()),
               line.data());
}

LogSink setSink(LogSink s) {
  LogSink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

}  // namespace log

LogCapture::LogCapture() {
  previous_ = log::setSink([this](LogLevel level, std::string_view line) {
    (level == LogLevel::Error ? errors_ : infos_).emplace_back(line);
  });
}

LogCapture::~LogCapture() { log::setSink(std::move(previous_)); }

static bool anyContains(const std::vector<std::string>& lines, std::string_view part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

bool LogCapture::containsError(std::string_view part) const { return anyContains(errors_, part); }
bool LogCapture::containsInfo(std::string_view part) const { return anyContains(infos_, part); }

void LogCapture::clear() {
  errors_.clear();
  infos_.clear();
}

}  // namespace eng
