/*
 * Reads and writes typed values through one SQLite connection and its prepared statements. open()
 * closes the old connection, tries the file, moves an unusable one aside for a second try, and
 * turns to memory last. Getters call seek(), which leaves the shared select statement on the row,
 * then check the value's type before converting it. Setters pass writable(), bind the shared
 * upsert and hand it to runWrite(). Because the statements are shared and their bindings borrow
 * the caller's text, each call resets and clears its statement before it returns.
 */
#include "engine/store/prefs_store.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/store/prefs_files.h"
#include "engine/store/prefs_store_impl.h"

namespace eng {
namespace {

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  // SQLITE_STATIC makes no copy: `text` must stay alive until the statement is reset and its
  // bindings cleared.
  sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a statement on every way out of a read, so the next one starts clean and the
// read lock is released at once.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* s) : s_(s) {}
  ~ResetOnExit() {
    sqlite3_reset(s_);
    // A reset keeps the bindings, which would go on pointing at text the caller may have freed.
    sqlite3_clear_bindings(s_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* s_;
};

// Steps `s` (bound by the caller) as a write and resets it. Like every helper below, it
// logs once per fault, not once per call.
void runWrite(PrefsStore::Impl& m, sqlite3_stmt* s, std::string_view key, const char* what) {
  // The guard runs after the log line below, so the error message is read before the reset.
  ResetOnExit reset(s);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) {
    // A success arms the report again, so a later run of failures gets its own line.
    m.writeFailureReported = false;
    if (m.persistent) ++m.stats.fileChanges;
    return;
  }
  if (m.writeFailureReported) return;
  m.writeFailureReported = true;
  log::error("prefs store ", m.path, ": could not ", what, " \"", key, "\": ", sqlite3_errmsg(m.db),
             " (further write failures are not reported until one succeeds)");
}

// Positions `select` on the row of `key` if it holds `kind`; false otherwise.
bool seek(PrefsStore::Impl& m, std::string_view key, const char* kind) {
  if (!m.db) return false;
  // On true the statement stays on the row and the caller must reset it, which the getters do with
  // ResetOnExit. On false it has been reset here.
  bindText(m.select, 1, key);
  const int rc = sqlite3_step(m.select);
  // No row is a good read too: a missing key clears the read fault and answers false without a log
  // line.
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    m.readFailureReported = false;
    const auto* stored =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(m.select, 0)) : nullptr;
    if (stored && std::string_view(stored) == kind) return true;
  } else if (!m.readFailureReported) {
    m.readFailureReported = true;
    log::error("prefs store ", m.path, ": could not read \"", key, "\": ", sqlite3_errmsg(m.db),
               "; reads answer defaults");
  }
  sqlite3_reset(m.select);
  sqlite3_clear_bindings(m.select);
  return false;
}

// A row whose value does not fit its kind: written by something other than this store.
void reportBadRow(PrefsStore::Impl& m, std::string_view key, const char* kind) {
  // emplace() reports false for a key already in the set, so each bad key is logged once, however
  // often it is read.
  if (!m.badRowsReported.emplace(key).second) return;
  log::error("prefs store ", m.path, ": \"", key, "\" is marked ", kind,
             " but its value is not one; reading the default");
}

// Setters and deletes call this before they touch a statement, as there is none to bind while the
// store is closed.
bool writable(PrefsStore::Impl& m, std::string_view key) {
  if (m.db) return true;
  if (!m.closedWriteReported) {
    m.closedWriteReported = true;
    log::error("prefs store is not open: the write of \"", key, "\" is ignored (and later ones, silently)");
  }
  return false;
}

}  // namespace

// Impl exists from construction on, open or not, so the methods use impl_ without a null check.
PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::~PrefsStore() { close(); }

PrefsStore& PrefsStore::instance() {
  // Built on the first call and destroyed at program exit, where the destructor closes whatever is
  // still open.
  static PrefsStore store;
  return store;
}

std::string PrefsStore::defaultPath() { return prefs::defaultPath(); }

bool PrefsStore::open(const std::string& path) {
  close();
  Impl& m = *impl_;
  m.path = path;
  // Faults already reported for the previous store must not silence those of the new one.
  m.resetReports();

  prefs::OpenResult r;
  std::string dirError;
  if (path.empty()) {
    // Unavailable, not Unusable: with no file involved, the move aside below must be skipped.
    r = {prefs::OpenFailure::Unavailable, "no path given"};
  } else if (path == prefs::kMemoryPath) {
    r = {prefs::OpenFailure::Unavailable, "asked for memory"};
  } else {
    // A failure does not stop the open attempt; its text is only added to the reason if the open
    // fails as well.
    prefs::makeParentDirs(path, dirError);
    // A folder in a side file's place breaks the store only once written to (or makes a healthy
    // one look corrupt): neither the store nor the folder is ours to move, so it is not opened.
    if (const std::string blocked = prefs::blockedCompanion(path); !blocked.empty())
      r = {prefs::OpenFailure::Unavailable, blocked + " is in the way: it is not a file"};
    else
      r = m.openDb(path);
    if (r.ok()) {
      m.persistent = true;
      return true;
    }
    if (!dirError.empty()) r.reason += "; " + dirError;
  }

  // Only a file found to be no store is moved. A locked file or a full disk skips this and leaves
  // the file where it is.
  if (r.failure == prefs::OpenFailure::Unusable) {
    std::string moveError;
    const std::string aside = prefs::moveAside(path, moveError);
    if (!aside.empty()) {
      log::error("prefs store ", path, " could not be used (", r.reason, "); moved it to ", aside,
                 " and started a fresh store");
      // The path is free now, so this creates a new file. It is tried once; another failure goes
      // on to memory.
      r = m.openDb(path);
      if (r.ok()) {
        m.persistent = true;
        return true;
      }
      r.reason = "fresh store: " + r.reason;
    } else {
      r.reason += "; it could not be moved aside (" + moveError + ")";
    }
  }

  if (m.openDb(prefs::kMemoryPath).ok()) {
    // A caller that asked for memory got what it wanted, so nothing is logged, though open() still
    // returns false.
    if (path != prefs::kMemoryPath)
      log::error("prefs store ", path, " could not be opened (", r.reason,
                 "); running on a store in memory, nothing will be saved this run");
  } else {
    log::error("prefs store ", path, " could not be opened (", r.reason,
               ") and neither could one in memory; reads answer defaults");
  }
  return false;
}

void PrefsStore::close() { impl_->closeDb(); }
bool PrefsStore::isOpen() const { return impl_->db != nullptr; }
bool PrefsStore::persistent() const { return impl_->persistent; }
const std::string& PrefsStore::path() const { return impl_->path; }

int PrefsStore::getInt(std::string_view key, int def) const {
  Impl& m = *impl_;
  if (!seek(m, key, prefs::kKindInt)) return def;
  // Created only after seek() succeeds, since a failed seek() has already reset the statement.
  ResetOnExit reset(m.select);
  // Type first: reading the value as a number would convert it in place.
  const bool isInteger = sqlite3_column_type(m.select, 1) == SQLITE_INTEGER;
  const sqlite3_int64 v = isInteger ? sqlite3_column_int64(m.select, 1) : 0;
  // The column holds 64 bits. A stored 3000000000 is above 2147483647, so it gives `def`, where a
  // bare cast would wrap it to -1294967296.
  if (!isInteger || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    reportBadRow(m, key, prefs::kKindInt);
    return def;
  }
  return static_cast<int>(v);
}

float PrefsStore::getFloat(std::string_view key, float def) const {
  Impl& m = *impl_;
  if (!seek(m, key, prefs::kKindFloat)) return def;
  ResetOnExit reset(m.select);
  const int type = sqlite3_column_type(m.select, 1);
  // Integers are accepted and widened, so a stored 3 reads as 3.0. Text, blobs and NULL count as a
  // bad row.
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
    reportBadRow(m, key, prefs::kKindFloat);
    return def;
  }
  // Values from setFloat() come back exactly, as a double holds every float. A larger double
  // written elsewhere may lose precision.
  return static_cast<float>(sqlite3_column_double(m.select, 1));
}

std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
  Impl& m = *impl_;
  if (!seek(m, key, prefs::kKindText)) return std::string(def);
  ResetOnExit reset(m.select);
  if (sqlite3_column_type(m.select, 1) != SQLITE_TEXT) {
    reportBadRow(m, key, prefs::kKindText);
    return std::string(def);
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m.select, 1));
  // The text belongs to the statement, so it is copied before the guard resets it. The explicit
  // length keeps embedded NULs.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m.select, 1)));
}

bool PrefsStore::hasKey(std::string_view key) const {
  Impl& m = *impl_;
  if (!m.db) return false;
  // No seek() here, so the guard comes before the bind. Any kind counts as present, and a failed
  // read answers false.
  ResetOnExit reset(m.exists);
  bindText(m.exists, 1, key);
  return sqlite3_step(m.exists) == SQLITE_ROW;
}

void PrefsStore::setInt(std::string_view key, int value) {
  Impl& m = *impl_;
  if (!writable(m, key)) return;
  bindText(m.upsert, 1, key);
  bindText(m.upsert, 2, prefs::kKindInt);
  sqlite3_bind_int64(m.upsert, 3, value);
  // The bindings still point at `key`, which is fine because runWrite() steps and clears them
  // before this call ends.
  runWrite(m, m.upsert, key, "write");
}

void PrefsStore::setFloat(std::string_view key, float value) {
  Impl& m = *impl_;
  if (!writable(m, key)) return;
  // Only NaN is refused; infinities pass and are stored as floats.
  if (std::isnan(value)) {
    log::error("prefs store: refused to write NaN to \"", key, "\"; it keeps its previous value");
    return;
  }
  bindText(m.upsert, 1, key);
  bindText(m.upsert, 2, prefs::kKindFloat);
  sqlite3_bind_double(m.upsert, 3, value);
  runWrite(m, m.upsert, key, "write");
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
  Impl& m = *impl_;
  if (!writable(m, key)) return;
  bindText(m.upsert, 1, key);
  bindText(m.upsert, 2, prefs::kKindText);
  // An empty value is stored as empty text, not NULL, so getString() returns "" for it and not the
  // default.
  bindText(m.upsert, 3, value);
  runWrite(m, m.upsert, key, "write");
}

void PrefsStore::deleteKey(std::string_view key) {
  Impl& m = *impl_;
  if (!writable(m, key)) return;
  bindText(m.remove, 1, key);
  // Deleting a key that is not there finishes normally and is no fault.
  runWrite(m, m.remove, key, "delete");
}

void PrefsStore::deleteAll() {
  Impl& m = *impl_;
  // "*" only stands in for a key in the log lines; removeAll has nothing bound to it.
  if (!writable(m, "*")) return;
  runWrite(m, m.removeAll, "*", "delete");
}

void PrefsStore::checkpoint() {
  Impl& m = *impl_;
  if (!m.db || !m.persistent) return;
  // TRUNCATE needs other connections out of the WAL, so it can come back busy. The frame count is
  // then kept, and a later success still counts as a file change.
  const int rc = sqlite3_wal_checkpoint_v2(m.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    if (m.stats.walFrames > 0) ++m.stats.fileChanges;  // an empty WAL leaves the files as they were
    m.stats.walFrames = 0;
  } else {
    log::error("prefs store ", m.path, ": checkpoint put off: ", sqlite3_errmsg(m.db));
  }
}

void PrefsStore::setAutoCheckpoint(int walFrames) {
  // Negative counts become 0, so -5 means the same as the default.
  impl_->autoCheckpointFrames = walFrames > 0 ? walFrames : 0;
}

PrefsStore::Stats PrefsStore::stats() const { return impl_->stats; }

bool PrefsStore::checkIntegrity() const {
  Impl& m = *impl_;
  if (!m.db) return false;
  sqlite3_stmt* s = nullptr;
  // The argument 1 stops the check at the first problem. A sound database answers with the single
  // row "ok".
  if (sqlite3_prepare_v2(m.db, "PRAGMA integrity_check(1)", -1, &s, nullptr) != SQLITE_OK) {
    log::error("prefs store ", m.path, ": integrity check failed to run: ", sqlite3_errmsg(m.db));
    return false;
  }
  std::string answer;
  if (sqlite3_step(s) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    answer = text ? text : "";
  } else {
    // If the check itself fails, the error text becomes the answer; it is not "ok", so it is
    // logged and gives false.
    answer = sqlite3_errmsg(m.db);
  }
  // The row's text dies with the statement, which is why `answer` holds a copy.
  sqlite3_finalize(s);
  if (answer == "ok") return true;
  log::error("prefs store ", m.path, ": integrity check: ", answer);
  return false;
}

}  // namespace eng
