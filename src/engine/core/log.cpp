/*
 * Routes each log line to the installed sink or, without one, to stderr and an optional file. The
 * sink, the file and the verbose flag are process-wide state; the verbose filter sits in the
 * default writer, so a sink receives detail lines too. A capture works by swapping its own sink in
 * and putting the earlier one back at its end.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace eng {
namespace {

LogSink& sink() {
  static LogSink s;
  return s;
}

bool gVerbose = false;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
std::unique_ptr<std::FILE, FileCloser>& file() {
  static std::unique_ptr<std::FILE, FileCloser> f;
  return f;
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view line) {
  if (auto& s = sink()) {
    s(level, line);
    return;
  }
  writeDefault(level, line);
}

void writeDefault(LogLevel level, std::string_view line) {
  if (level == LogLevel::Detail && !gVerbose) return;
  const char* prefix = level == LogLevel::Error ? "error: " : "";
  // A string_view need not end in a zero byte, so the length goes along as the %.*s precision.
  const int n = static_cast<int>(line.size());
  std::fprintf(stderr, "%s%.*s\n", prefix, n, line.data());
  if (std::FILE* f = file().get()) {
    std::fprintf(f, "%s%.*s\n", prefix, n, line.data());
    // A crash must not take the lines before it along.
    std::fflush(f);
  }
}

void setVerbose(bool on) { gVerbose = on; }
bool verbose() { return gVerbose; }

bool openFile(const std::string& path, std::string& error) {
  // The old file is closed first, so a failed open leaves no log file at all.
  closeFile();
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    error = "cannot make " + parent.string() + ": " + ec.message();
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  file().reset(f);
  return true;
}

void closeFile() { file().reset(); }

std::string excerpt(std::string_view text, std::size_t maxBytes) {
  std::size_t cut = text.size();
  // For "aé" (bytes 61 c3 a9) and a limit of 2, text[2] is a continuation byte, so the cut moves
  // back to 1 and the result is "a... (3 bytes)".
  if (cut > maxBytes) {
    cut = maxBytes;
    // Back off continuation bytes so a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out;
  out.reserve(cut + 24);
  for (std::size_t i = 0; i < cut; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable; a newline becomes \x0a.
    if (c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

LogSink setSink(LogSink s) {
  LogSink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

}  // namespace log

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor must take it out, and nested captures
  // must end in reverse order.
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
