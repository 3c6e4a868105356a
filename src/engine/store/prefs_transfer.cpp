/*
 * Turns a preferences store into a JSON document and back. Going out, toJson() shapes the entries
 * one by one and exportTo() wraps them with the app name and format number. Coming in, readAll()
 * checks the envelope and passes the entries through fromJson(), and importFrom() touches the
 * store only once that whole list is good. Failures come back as false with a sentence in `error`,
 * which the outer functions extend with the file name or the consequence.
 */
#include "engine/store/prefs_transfer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/app_identity.h"
#include "engine/store/prefs_store.h"

namespace eng::prefs_transfer {
namespace {

using Entry = PrefsStore::Entry;
using Kind = PrefsStore::Kind;

nlohmann::json toJson(const Entry& e) {
  nlohmann::json j{{"key", e.key}};
  switch (e.kind) {
    case Kind::Int: j["kind"] = "int"; j["value"] = e.intValue; break;
    case Kind::Float: j["kind"] = "float"; j["value"] = e.floatValue; break;
    case Kind::Text: j["kind"] = "text"; j["value"] = e.text; break;
  }
  return j;
}

// Sets only the value member that belongs to the kind. The zero-based index serves the error text,
// and on failure `e` may be partly filled, so callers must drop it.
bool fromJson(const nlohmann::json& j, std::size_t index, Entry& e, std::string& error) {
  const std::string where = "entry " + std::to_string(index);
  if (!j.is_object() || !j.contains("key") || !j["key"].is_string() || j["key"].get<std::string>().empty()) {
    error = where + " has no key";
    return false;
  }
  e.key = j["key"].get<std::string>();
  const std::string what = where + " (\"" + e.key + "\")";
  if (!j.contains("kind") || !j["kind"].is_string() || !j.contains("value")) {
    error = what + " needs a kind and a value";
    return false;
  }
  const std::string kind = j["kind"].get<std::string>();
  const nlohmann::json& v = j["value"];
  if (kind == "int") {
    // The unsigned test covers values too big for long long: 18446744073709551615 would convert to
    // -1 and pass both range checks. 2147483648 already fails the upper check, and 2.0 is refused
    // because JSON stores it as a float.
    if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
        v.get<long long>() > std::numeric_limits<int>::max() ||
        (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))) {
      error = what + " is an int out of range or not an int";
      return false;
    }
    e.kind = Kind::Int;
    e.intValue = v.get<long long>();
  } else if (kind == "float") {
    // Whole numbers are accepted too, so 3 reads as 3.0.
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
      error = what + " is not a finite number";
      return false;
    }
    e.kind = Kind::Float;
    e.floatValue = v.get<double>();
  } else if (kind == "text") {
    if (!v.is_string()) {
      error = what + " is not text";
      return false;
    }
    e.kind = Kind::Text;
    e.text = v.get<std::string>();
  } else {
    error = what + " has kind \"" + kind + "\", not int, float or text";
    return false;
  }
  return true;
}

bool readAll(const std::string& file, std::vector<Entry>& out, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code this returns false instead of throwing, so a missing path and a directory
  // end in the same message.
  if (!fs::is_regular_file(file, ec)) {
    error = file + " is not a file";
    return false;
  }
  const auto size = fs::file_size(file, ec);
  if (ec || size > static_cast<std::uintmax_t>(kMaxFileBytes)) {
    error = file + (ec ? " cannot be read" : " is too large to be a saved progress");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Reading through rdbuf() leaves the flags of `in` alone, so this catches a file that did not
  // open. An empty file passes here and is refused by the parser.
  if (!in && !in.eof()) {
    error = file + " cannot be read";
    return false;
  }
  // The last argument turns exceptions off; bad syntax gives a discarded value instead.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = file + " is not a saved progress (not JSON)";
    return false;
  }
  const std::string app = appIdentity().name;
  // contains() has to come first, since [] on a const object requires the key to exist. A value of
  // another type simply compares unequal.
  if (!j.contains("app") || j["app"] != app) {
    error = file + " is not a saved progress of " + app;
    return false;
  }
  if (!j.contains("format") || j["format"] != kFormat) {
    error = file + " is in a format this version does not read";
    return false;
  }
  if (!j.contains("entries") || !j["entries"].is_array()) {
    error = file + " has no entries";
    return false;
  }
  std::set<std::string> seen;
  for (std::size_t i = 0; i < j["entries"].size(); ++i) {
    Entry e;
    if (!fromJson(j["entries"][i], i, e, error)) {
      error = file + ": " + error;
      return false;
    }
    // insert() copies the key, so moving the entry into `out` afterwards leaves the set intact.
    if (!seen.insert(e.key).second) {
      error = file + ": \"" + e.key + "\" is there twice";
      return false;
    }
    out.push_back(std::move(e));
  }
  return true;
}

}  // namespace

bool exportTo(const PrefsStore& store, const std::string& file, std::string& error) {
  if (!store.isOpen()) {
    error = "the store is not open";
    return false;
  }
  // An explicit array makes an empty store write [] rather than null, which readAll() would
  // refuse.
  nlohmann::json entries = nlohmann::json::array();
  for (const Entry& e : store.entries()) entries.push_back(toJson(e));
  const nlohmann::json j{{"app", appIdentity().name}, {"format", kFormat}, {"entries", entries}};
  const std::string temp = file + ".part";
  {
    // The enclosing block closes the stream before the rename, which some platforms refuse for an
    // open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump(1) << '\n';
    // Flushing here brings out a late write error, such as a full disk, while it can still be
    // reported; the destructor would swallow it.
    out.flush();
    if (!out) {
      error = "cannot write " + temp;
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "cannot write " + file + ": " + ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool importFrom(PrefsStore& store, const std::string& file, std::string& aside, std::string& error) {
  std::vector<Entry> entries;
  if (!readAll(file, entries, error)) return false;
  // Copying after readAll() means a bad file leaves no stray copy behind. An empty name signals
  // failure and stops the import before anything is replaced.
  aside = store.keepCopy("before-import", error);
  if (aside.empty()) {
    error = "the current progress cannot be kept aside (" + error + "); nothing imported";
    return false;
  }
  if (!store.replaceAll(entries, error)) {
    error = "import failed, the progress is as it was: " + error;
    return false;
  }
  return true;
}

}  // namespace eng::prefs_transfer
