#pragma once
// A whole preferences store as a JSON file, for a player who moves to another machine:
//   {"app": "APP", "format": 1, "entries": [{"key": "...", "kind": "int"|"float"|"text", "value": ...}]}
// Export writes a new file next to the target and renames it over, so a failed export leaves
// what was there. Import reads and checks the whole file first (the app's name, the format,
// every entry: a non-empty key given once, a known kind, a value of that kind, an int within
// 32 bits, a finite float) and changes nothing unless all of it is good; it then keeps a copy
// of the current store beside it (PATH.before-import-YYYYMMDD-HHMMSS) and replaces the store's
// content in one transaction. Main thread only.
#include <string>

namespace eng {

class PrefsStore;

namespace prefs_transfer {

inline constexpr int kFormat = 1;
// Larger files are refused unread: a store of a few thousand entries is well under this.
inline constexpr long long kMaxFileBytes = 8ll << 20;

bool exportTo(const PrefsStore& store, const std::string& file, std::string& error);
// `aside` gets the copy of the store as it was before.
bool importFrom(PrefsStore& store, const std::string& file, std::string& aside, std::string& error);

}  // namespace prefs_transfer
}  // namespace eng
