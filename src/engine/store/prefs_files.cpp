/*
 * Works out where the preferences file lives and finds names beside it for copies and rejected
 * files. asideName() builds a time-stamped name; freeAsideName() and moveAside() try it and then
 * numbered variants until the name and its companion names are all unused. The first only returns
 * the name, while the second renames the main file and then its companions. Nothing is kept
 * between calls.
 */
#include "engine/store/prefs_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"

namespace eng::prefs {
namespace {

namespace fs = std::filesystem;

// SQLite finds these side files by adding the suffix to the database's name, so they have to be
// renamed along with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxAsideAttempts = 1000;

bool taken(const std::string& name) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as taken.
  return fs::exists(fs::symlink_status(name, ec));
}

// rename() that fails with EEXIST instead of replacing `to`.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL (the file system lacks the flag) and ENOSYS (the kernel lacks the call) lead to the
  // fallback; other errors, EEXIST among them, are final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // File system or C library without RENAME_NOREPLACE (the web build's): a hard link cannot
  // replace either.
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
  if (errno == EEXIST) return EEXIST;
  // link() can fail for reasons other than a taken name, such as a file system without hard links.
  // Plain rename() would replace `to`, so the name is looked up first.
  if (taken(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string defaultPath() {
  const std::string tail = appIdentity().name + "/prefs.sqlite3";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / tail).string();
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and the account's entry in the password database is asked
  // instead.
  if (!home || !home[0]) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && pw->pw_dir ? pw->pw_dir : nullptr;
  }
  if (!home || !home[0]) {
    log::error("prefs store: neither XDG_DATA_HOME nor HOME is set; using ", tail,
               " under the working folder");
    return tail;
  }
  return (fs::path(home) / ".local/share" / tail).string();
}

bool makeParentDirs(const std::string& path, std::string& error) {
  const fs::path parent = fs::path(path).parent_path();
  // A bare file name such as "prefs.sqlite3" has no parent, so there is nothing to create.
  if (parent.empty()) return true;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (!ec) return true;
  error = "cannot create " + parent.string() + ": " + ec.message();
  return false;
}

std::string asideName(const std::string& path, std::time_t when, const char* label) {
  std::tm local{};
  localtime_r(&when, &local);
  // The stamp takes 8 + 1 + 6 = 15 characters and a terminator for a four-digit year.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return path + "." + label + "-" + stamp;
}

std::string freeAsideName(const std::string& path, const char* label) {
  const std::string base = asideName(path, std::time(nullptr), label);
  for (int n = 1; n <= kMaxAsideAttempts; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    bool free = !taken(aside);
    // A stray "-wal" beside a free name would be taken by SQLite as belonging to the new file, so
    // the companions must be free too.
    for (const char* c : kCompanions) free = free && !taken(aside + c);
    if (free) return aside;
  }
  return "";
}

std::string moveAside(const std::string& path, std::string& error) {
  const std::string base = asideName(path, std::time(nullptr));
  for (int n = 1; n <= kMaxAsideAttempts; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    bool free = !taken(aside);
    for (const char* c : kCompanions) free = free && !taken(aside + c);
    if (!free) continue;
    // The main file goes first: if it cannot be renamed, its companions have not been touched.
    const int err = renameNoReplace(path, aside);
    if (err == EEXIST) continue;  // appeared since we looked
    if (err != 0) {
      error = "rename to " + aside + " failed: " + std::strerror(err);
      return "";
    }
    for (const char* c : kCompanions) {
      if (!taken(path + c)) continue;
      // The main file has already moved by now, so a companion that cannot follow is logged and
      // the new name is still returned.
      if (const int e = renameNoReplace(path + c, aside + c))
        log::error("prefs store: could not move ", path, c, " to ", aside, c, ": ", std::strerror(e));
    }
    return aside;
  }
  error = "no free name like " + base;
  return "";
}

std::string blockedCompanion(const std::string& path) {
  for (const char* c : kCompanions) {
    std::error_code ec;
    // status() follows links, so a link to a regular file passes, while a missing companion is
    // skipped.
    const auto st = fs::status(path + c, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st)) return path + c;
  }
  return "";
}

}  // namespace eng::prefs
