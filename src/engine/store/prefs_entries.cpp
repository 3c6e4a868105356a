// The store as a whole: every entry, replacing them all in one transaction, a copy beside it.
#include <sqlite3.h>

#include <cmath>

#include "engine/store/prefs_files.h"
#include "engine/store/prefs_store.h"
#include "engine/store/prefs_store_impl.h"

namespace eng {
namespace {

// A statement finalised on every way out.
struct Statement {
  // Stays null when the prepare fails; finalising null does nothing, so the early returns need no
  // case of their own.
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

// For SQL without parameters whose rows nobody reads. `error` is written only on failure.
bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // SQLite can fail without allocating a message, so the connection's own text stands in. Freeing
  // null is harmless.
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

const char* kindName(PrefsStore::Kind k) {
  switch (k) {
    case PrefsStore::Kind::Int: return prefs::kKindInt;
    case PrefsStore::Kind::Float: return prefs::kKindFloat;
    case PrefsStore::Kind::Text: return prefs::kKindText;
  }
  return prefs::kKindText;
}

}  // namespace

std::vector<PrefsStore::Entry> PrefsStore::entries() const {
  std::vector<Entry> out;
  Impl& m = *impl_;
  if (!m.db) return out;
  Statement st;
  if (sqlite3_prepare_v2(m.db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st.s, nullptr) != SQLITE_OK)
    return out;
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    Entry e;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1));
    // A NULL column comes back as a null pointer, from which neither std::string nor string_view
    // may be built.
    if (!key || !kind) continue;
    e.key = key;
    const std::string_view k(kind);
    if (k == prefs::kKindInt) {
      e.kind = Kind::Int;
      e.intValue = sqlite3_column_int64(st.s, 2);
    } else if (k == prefs::kKindFloat) {
      e.kind = Kind::Float;
      e.floatValue = sqlite3_column_double(st.s, 2);
    } else if (k == prefs::kKindText) {
      e.kind = Kind::Text;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 2));
      // The byte count is asked for after the text, as fetching the text may convert the value.
      // Passing the length keeps a NUL inside the text.
      e.text = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st.s, 2))) : "";
    } else {
      continue;
    }
    out.push_back(std::move(e));
  }
  return out;
}

bool PrefsStore::replaceAll(const std::vector<Entry>& entries, std::string& error) {
  Impl& m = *impl_;
  if (!m.db) {
    error = "the store is not open";
    return false;
  }
  // IMMEDIATE takes the write lock up front, so a locked database fails here, before a row is
  // deleted and with nothing to roll back.
  if (!exec(m.db, "BEGIN IMMEDIATE", error)) return false;
  // `why` is taken by value because callers pass `error` itself or SQLite's message buffer, which
  // the ROLLBACK may overwrite.
  const auto rollback = [&](std::string why) {
    std::string ignored;
    exec(m.db, "ROLLBACK", ignored);
    error = std::move(why);
    return false;
  };
  if (!exec(m.db, "DELETE FROM prefs", error)) return rollback(error);
  Statement st;
  if (sqlite3_prepare_v2(m.db, "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", -1, &st.s, nullptr) !=
      SQLITE_OK)
    return rollback(sqlite3_errmsg(m.db));
  for (const Entry& e : entries) {
    // NaN and both infinities end the whole replacement, not just this entry; the rollback brings
    // the deleted rows back.
    if (e.kind == Kind::Float && !std::isfinite(e.floatValue)) return rollback("\"" + e.key + "\" is not a number");
    sqlite3_bind_text64(st.s, 1, e.key.data(), e.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    // The kind names are constants, so SQLite may keep the pointer. The key and text are copied
    // instead (SQLITE_TRANSIENT).
    sqlite3_bind_text(st.s, 2, kindName(e.kind), -1, SQLITE_STATIC);
    if (e.kind == Kind::Int) sqlite3_bind_int64(st.s, 3, e.intValue);
    if (e.kind == Kind::Float) sqlite3_bind_double(st.s, 3, e.floatValue);
    if (e.kind == Kind::Text) sqlite3_bind_text64(st.s, 3, e.text.data(), e.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    const int rc = sqlite3_step(st.s);
    // A stepped statement must be reset before it can be bound again, so its result is held in
    // `rc` first.
    sqlite3_reset(st.s);
    sqlite3_clear_bindings(st.s);
    if (rc != SQLITE_DONE) return rollback("\"" + e.key + "\": " + sqlite3_errmsg(m.db));
  }
  // A COMMIT refused as busy leaves the transaction open, and the next BEGIN would then fail, so
  // this path rolls back too.
  if (!exec(m.db, "COMMIT", error)) return rollback(error);
  return true;
}

std::string PrefsStore::keepCopy(const char* label, std::string& error) {
  Impl& m = *impl_;
  if (!m.db || !m.persistent) {
    error = m.db ? "the store is in memory" : "the store is not open";
    return "";
  }
  const std::string aside = prefs::freeAsideName(m.path, label);
  if (aside.empty()) {
    error = "no free name beside " + m.path;
    return "";
  }
  // VACUUM INTO writes a consistent snapshot (the WAL included) and refuses a file that exists.
  Statement st;
  if (sqlite3_prepare_v2(m.db, "VACUUM INTO ?1", -1, &st.s, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(m.db);
    return "";
  }
  sqlite3_bind_text64(st.s, 1, aside.data(), aside.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (sqlite3_step(st.s) != SQLITE_DONE) {
    error = "copy to " + aside + " failed: " + sqlite3_errmsg(m.db);
    return "";
  }
  return aside;
}

}  // namespace eng
