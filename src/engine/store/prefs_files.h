#pragma once
// Private to the store: where the preferences file lives and how a rejected one is moved
// aside. Moving never replaces an existing file, so nothing a player had is ever lost.
#include <ctime>
#include <string>

namespace eng::prefs {

// $XDG_DATA_HOME/APP/prefs.sqlite3 (an absolute XDG_DATA_HOME only, as XDG says),
// else $HOME/.local/share/APP/prefs.sqlite3 (APP: app_identity.h), else the home of the user's account.
std::string defaultPath();

// Creates the folders above `path`; false (with `error`) if that failed.
bool makeParentDirs(const std::string& path, std::string& error);

// `path`.LABEL-YYYYMMDD-HHMMSS in local time ("corrupt" for a file that is no store).
std::string asideName(const std::string& path, std::time_t when, const char* label = "corrupt");
// asideName(path, now, label), or that name with -2, -3... while it or a companion is taken;
// "" when none is free.
std::string freeAsideName(const std::string& path, const char* label);

// Renames `path` and its -wal, -shm and -journal companions to asideName(path, now), or
// that name with -2, -3... when taken. Returns the new name of `path`, or "" with `error`.
std::string moveAside(const std::string& path, std::string& error);

// The first of `path`'s -wal, -shm and -journal that is there but is no file (a folder): SQLite
// cannot work beside it. Empty when there is none.
std::string blockedCompanion(const std::string& path);

}  // namespace eng::prefs
