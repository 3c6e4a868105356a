#pragma once
// Private to the store: the SQLite connection behind PrefsStore, its cached statements
// and the reporting state that keeps a failing store to one error line per fault.
// prefs_db.cpp opens and validates; prefs_store.cpp reads and writes.
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/store/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

namespace prefs {

inline constexpr const char* kMemoryPath = ":memory:";
inline constexpr const char* kKindInt = "int";
inline constexpr const char* kKindFloat = "float";
inline constexpr const char* kKindText = "text";

// What the store may do with a file that did not open.
enum class OpenFailure {
  None,
  Unusable,     // the file is there and is no preferences store: move it aside
  Unavailable,  // nothing proven wrong with the file (locked, disk full, no file): leave it
};

struct OpenResult {
  OpenFailure failure = OpenFailure::None;
  std::string reason;
  bool ok() const { return failure == OpenFailure::None; }
};

}  // namespace prefs

struct PrefsStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;  // kind, value by key
  sqlite3_stmt* exists = nullptr;
  sqlite3_stmt* upsert = nullptr;  // key, kind, value
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  std::string path;
  bool persistent = false;
  int autoCheckpointFrames = 0;
  Stats stats;

  // One line per fault, not one per call: a store that fails fails every frame.
  bool closedWriteReported = false;
  bool writeFailureReported = false;
  bool readFailureReported = false;
  std::unordered_set<std::string> badRowsReported;

  // prefs_db.cpp
  prefs::OpenResult openDb(const std::string& file);
  void closeDb();
  void resetReports();
};

}  // namespace eng
