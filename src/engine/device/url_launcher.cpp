// The browser launch behind openUrl: xdg-open, detached by a double fork so the game
// neither waits for the browser nor leaves a zombie, and no shell parses the link.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/url.h"

namespace eng {
namespace {

bool launchWithXdgOpen(const std::string& url) {
  // Everything the children touch is prepared here: after fork only async-signal-safe calls.
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};

  // The grandchild writes its errno here if exec fails; close-on-exec makes a successful
  // exec read as end-of-file, so the parent learns the outcome without waiting for the browser.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    log::error("openUrl: cannot create a pipe (", std::strerror(errno), ")");
    return false;
  }

  const pid_t child = fork();
  if (child < 0) {
    log::error("openUrl: cannot fork (", std::strerror(errno), ")");
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      const int devNull = open("/dev/null", O_RDWR);
      if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
      }
      execvp(program, argv);
      const int error = errno;
      [[maybe_unused]] const ssize_t n = write(report[1], &error, sizeof error);
      _exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t n = write(report[1], &error, sizeof error);
    }
    _exit(0);
  }

  close(report[1]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got > 0) {
    log::error("openUrl: cannot start xdg-open (", std::strerror(error), ")");
    return false;
  }
  return true;
}

#ifdef __EMSCRIPTEN__
// A page opens links in a new tab of the browser it runs in. With "noopener" window.open
// answers null even when the tab opened, so there is no failure to report.
bool launchDefault(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
}
#else
bool launchDefault(const std::string& url) { return launchWithXdgOpen(url); }
#endif

UrlLauncher& launcher() {
  static UrlLauncher l;
  return l;
}

// Refused links are untrusted text: show them with control bytes escaped and cut short.
std::string printable(std::string_view url) {
  constexpr std::size_t kShown = 160;
  std::string out;
  for (std::size_t i = 0; i < url.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c < 0x20 || c >= 0x7F || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > kShown) out += "...";
  return out;
}

}  // namespace

UrlLauncher setUrlLauncher(UrlLauncher l) { return std::exchange(launcher(), std::move(l)); }

bool openUrl(std::string_view url) {
  std::string why;
  const auto clean = sanitizeUrl(url, &why);
  if (!clean) {
    log::error("openUrl: refused \"", printable(url), "\": ", why);
    return false;
  }
  return launcher() ? launcher()(*clean) : launchDefault(*clean);
}

}  // namespace eng
