#pragma once
// PrefsStore: everything the game remembers between runs, a flat map from text keys to
// int, float or text values kept in one SQLite file. The app owns the process-wide
// instance(): it opens it at start (--prefs PATH or defaultPath()), calls checkpoint() at
// scene loads and quit, and closes it at quit. Tests and tools may make their own.
//
// Contract:
//  - Every write is committed before the call returns (autocommit, WAL journal), so it
//    survives the process being killed right after. Synchronous=NORMAL: a power cut may
//    lose the last writes but never corrupts the file; an fsync per write would stall
//    frames on a phone's flash for no gain a player would notice.
//  - A value stored under another kind reads as the default the caller gives.
//  - A file that is no preferences store (unreadable, corrupt, another program's tables)
//    is renamed to PATH.corrupt-YYYYMMDD-HHMMSS and the game starts on a fresh store.
//    Nothing is ever deleted. If no file can be used, the store runs in memory.
//  - Not open (never opened, closed, or nothing usable): reads answer the defaults,
//    writes are ignored and the first one logs an error line.
//  - Main thread only; there is no background connection, checkpoints run on the caller.
//    Nothing here throws.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PrefsStore {
 public:
  // Frames the WAL may hold before a write checkpoints it anyway: a safety net for code
  // that writes often between scene loads, so the WAL stays under ~4 MiB (4 KiB pages).
  static constexpr int kWalFrameCap = 1000;

  struct Stats {
    int walFrames = 0;                   // frames in the WAL after the last commit
    std::uint64_t writeCheckpoints = 0;  // checkpoints run inside a write (they stall it)
    // Commits and checkpoints that changed the files: where files live in memory until copied
    // out (a browser's storage), a change here is what asks for the copy.
    std::uint64_t fileChanges = 0;
  };

  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The store the game uses; unopened until the app opens it.
  static PrefsStore& instance();
  // $XDG_DATA_HOME/APP/prefs.sqlite3, else $HOME/.local/share/APP/prefs.sqlite3.
  static std::string defaultPath();

  // Opening: closes what was open, creates the parent folders, recovers as described
  // above. True when the file at `path` is in use; false when the store fell back to
  // memory (isOpen() is then still true) or could not open at all.
  bool open(const std::string& path);
  void close();
  bool isOpen() const;
  // True when writes reach a file (false in memory or closed).
  bool persistent() const;
  // The path last given to open() (empty before).
  const std::string& path() const;

  // Reads: the stored value if `key` holds that kind, else `def`.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string_view def = "") const;
  bool hasKey(std::string_view key) const;

  // Writes replace both kind and value. A NaN float is refused with an error line (the
  // old value stays), as SQLite would store it as NULL.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Copies the WAL into the database and truncates it. Why the app calls this at scene
  // loads and quit instead of letting SQLite checkpoint on its own: measured (bench_core),
  // the write that set off SQLite's auto-checkpoint (every 1000 frames) stalled for 7-15 ms,
  // as the checkpoint fsyncs the unsynced WAL, while a plain write takes ~15 us. So the
  // automatic one is off and only kWalFrameCap still checkpoints inside a write.
  void checkpoint();
  // 0 (default): checkpoint in checkpoint() and at kWalFrameCap only. N > 0: a write that
  // leaves N frames or more in the WAL checkpoints (tests, measurements).
  void setAutoCheckpoint(int walFrames);
  Stats stats() const;

  // Full PRAGMA integrity_check; logs the first problem. False when not open.
  bool checkIntegrity() const;

  // --- The whole store at once (prefs_entries.cpp): moving a player's progress.
  enum class Kind { Int, Float, Text };
  struct Entry {
    std::string key;
    Kind kind = Kind::Int;
    std::int64_t intValue = 0;
    double floatValue = 0;
    std::string text;
    bool operator==(const Entry&) const = default;
  };
  // Every row, by key; a row of an unknown kind is left out.
  std::vector<Entry> entries() const;
  // The store holds exactly `entries` afterwards, or (false, with `error`) is as it was: one
  // transaction.
  bool replaceAll(const std::vector<Entry>& entries, std::string& error);
  // A consistent copy of the file beside it, PATH.LABEL-YYYYMMDD-HHMMSS (never over a file that
  // is there); its name, or "" with `error` (also for a store in memory or closed).
  std::string keepCopy(const char* label, std::string& error);

  struct Impl;  // the store's own sources only (prefs_store_impl.h)

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
