// Opening a preferences file: proving it is one of ours before anything is written to it,
// then setting up the journal, the statements and the WAL hook.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/prefs_store_impl.h"

namespace eng {
namespace {

constexpr int kBusyTimeoutMs = 250;  // another instance mid-commit; longer would freeze a frame

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), "
    "value NOT NULL)";

using Rows = std::vector<std::vector<std::string>>;

struct Failure {
  int rc = SQLITE_OK;
  std::string reason;
};

int collectRow(void* out, int columns, char** values, char**) {
  auto& rows = *static_cast<Rows*>(out);
  rows.emplace_back();
  for (int i = 0; i < columns; ++i) rows.back().emplace_back(values[i] ? values[i] : "");
  return 0;
}

// Runs `sql`, collecting every row as text. On failure fills `f` and returns false.
bool query(sqlite3* db, const char* sql, Rows& rows, Failure& f) {
  rows.clear();
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, collectRow, &rows, &message);
  if (rc == SQLITE_OK) return true;
  f.rc = rc;
  f.reason = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return false;
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

// The prefs table exists: its columns must be ours (name, declared type, NOT NULL, key).
bool columnsMatch(const Rows& info) {
  struct Column {
    const char* name;
    const char* type;
    const char* notNull;
    const char* pk;
  };
  static constexpr Column kExpected[] = {
      {"key", "TEXT", "0", "1"}, {"kind", "TEXT", "1", "0"}, {"value", "", "1", "0"}};
  if (info.size() != std::size(kExpected)) return false;
  for (std::size_t i = 0; i < info.size(); ++i) {
    const auto& row = info[i];  // cid, name, type, notnull, dflt_value, pk
    const Column& want = kExpected[i];
    if (row.size() < 6 || row[1] != want.name || upper(row[2]) != want.type || row[3] != want.notNull ||
        row[5] != want.pk)
      return false;
  }
  return true;
}

// Checks content and layout. Sets `needsTable` when the file is an empty database.
bool validate(sqlite3* db, bool& needsTable, Failure& f) {
  Rows rows;
  if (!query(db, "PRAGMA quick_check(1)", rows, f)) return false;
  if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
    f.rc = SQLITE_CORRUPT;
    f.reason = "quick_check: " + (rows.empty() || rows[0].empty() ? std::string("no answer") : rows[0][0]);
    std::replace(f.reason.begin(), f.reason.end(), '\n', ' ');  // one log line
    return false;
  }
  if (!query(
          db,
          "SELECT type, name FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'",
          rows, f))
    return false;
  bool hasPrefs = false;
  std::string others;
  for (const auto& r : rows) {
    if (r[0] == "table" && r[1] == "prefs")
      hasPrefs = true;
    else
      others += (others.empty() ? "" : ", ") + r[1];
  }
  if (!hasPrefs) {
    if (others.empty()) {
      needsTable = true;
      return true;
    }
    f.rc = SQLITE_CORRUPT;
    f.reason = "holds other tables (" + others + ") and no prefs table";
    return false;
  }
  if (!query(db, "PRAGMA table_info(prefs)", rows, f)) return false;
  if (!columnsMatch(rows)) {
    f.rc = SQLITE_CORRUPT;
    f.reason = "its prefs table has another layout";
    return false;
  }
  return true;
}

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt*& stmt, Failure& f) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc == SQLITE_OK) return true;
  f.rc = rc;
  f.reason = sqlite3_errmsg(db);
  return false;
}

// Replaces SQLite's own auto-checkpoint (installing a hook turns that off): counts what
// the WAL holds and checkpoints at the configured size or at the safety cap.
int onWalCommit(void* context, sqlite3* db, const char* schema, int frames) {
  auto& impl = *static_cast<PrefsStore::Impl*>(context);
  impl.stats.walFrames = frames;
  const int limit = impl.autoCheckpointFrames > 0 ? impl.autoCheckpointFrames : PrefsStore::kWalFrameCap;
  if (frames >= limit &&
      sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
    ++impl.stats.writeCheckpoints;
  return SQLITE_OK;
}

prefs::OpenFailure classify(int rc, bool fileExisted) {
  if (!fileExisted) return prefs::OpenFailure::Unavailable;
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_FULL:
      return prefs::OpenFailure::Unavailable;
    default:
      return prefs::OpenFailure::Unusable;
  }
}

}  // namespace

prefs::OpenResult PrefsStore::Impl::openDb(const std::string& file) {
  closeDb();
  const bool memory = file == prefs::kMemoryPath;
  std::error_code ec;
  const bool existed = !memory && std::filesystem::is_regular_file(file, ec);
  if (!memory && std::filesystem::is_directory(file, ec))
    return {prefs::OpenFailure::Unavailable, "it is a folder"};

  Failure f;
  auto fail = [&]() {
    closeDb();
    if (f.reason.empty()) f.reason = sqlite3_errstr(f.rc);
    return prefs::OpenResult{classify(f.rc, existed), f.reason};
  };

  f.rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                         nullptr);
  if (f.rc != SQLITE_OK) {
    if (db) f.reason = sqlite3_errmsg(db);
    return fail();
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is proven ours, closing must not checkpoint a WAL into it or delete
  // that WAL: a rejected file is moved aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) {
    f = {SQLITE_READONLY, "the file is read-only"};
    return fail();
  }

  bool needsTable = false;
  if (!validate(db, needsTable, f)) return fail();

  Rows rows;
  if (!query(db, "PRAGMA journal_mode=WAL", rows, f)) return fail();
  const std::string mode = rows.empty() || rows[0].empty() ? "" : rows[0][0];
  if (!memory && mode != "wal")
    log::error("prefs store ", file, ": journal is '", mode, "', not WAL; writes still commit at once");
  if (!query(db, "PRAGMA synchronous=NORMAL", rows, f)) return fail();
  if (needsTable && !query(db, kCreateTable, rows, f)) return fail();

  if (!prepare(db, "SELECT kind, value FROM prefs WHERE key = ?1", select, f) ||
      !prepare(db, "SELECT 1 FROM prefs WHERE key = ?1", exists, f) ||
      !prepare(db,
               "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
               upsert, f) ||
      !prepare(db, "DELETE FROM prefs WHERE key = ?1", remove, f) ||
      !prepare(db, "DELETE FROM prefs", removeAll, f))
    return fail();

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_wal_autocheckpoint(db, 0);
  sqlite3_wal_hook(db, onWalCommit, this);
  stats = {};
  return {};
}

void PrefsStore::Impl::closeDb() {
  for (sqlite3_stmt** s : {&select, &exists, &upsert, &remove, &removeAll}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db) sqlite3_close_v2(db);
  db = nullptr;
  persistent = false;
}

void PrefsStore::Impl::resetReports() {
  closedWriteReported = false;
  writeFailureReported = false;
  readFailureReported = false;
  badRowsReported.clear();
}

}  // namespace eng
