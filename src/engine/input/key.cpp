/*
 * Translates between keys and their lower-case names through one table indexed by the enumerator's
 * value. keyName() indexes it directly, while keyFromName() lower-cases its input, tries two
 * aliases and then searches the table in order.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {
namespace {

// Position is the only link to the enumeration: Key::A is 1 and "a" is entry 1. A missing name
// leaves the last entry empty and fails the assertion below, but two swapped names still compile.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",          "a",          "b",           "c",
    "d",         "e",          "f",           "g",
    "h",         "i",          "j",           "k",
    "l",         "m",          "n",           "o",
    "p",         "q",          "r",           "s",
    "t",         "u",          "v",           "w",
    "x",         "y",          "z",           "0",
    "1",         "2",          "3",           "4",
    "5",         "6",          "7",           "8",
    "9",         "escape",     "space",       "return",
    "backspace", "tab",        "delete",      "insert",
    "home",      "end",        "pageup",      "pagedown",
    "left",      "right",      "up",          "down",
    "f1",        "f2",         "f3",          "f4",
    "f5",        "f6",         "f7",          "f8",
    "f9",        "f10",        "f11",         "f12",
    "leftshift", "rightshift", "leftcontrol", "rightcontrol",
    "leftalt",   "rightalt",   "minus",       "equals",
    "comma",     "period",     "slash",       "backquote",
};

// Catches a key added to the enumeration without a name here.
static_assert(kNames.back() == "backquote", "every Key needs its name, in enumeration order");

}  // namespace

std::string_view keyName(Key key) {
  // A negative value turns into a huge index here, so the one comparison rejects both ends.
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Key> keyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string lower(name);
  // tolower() is undefined for negative values, hence the step through unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "enter") return Key::Return;
  if (lower == "esc") return Key::Escape;
  // Starts at 1 so that Unknown is not offered as a match.
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == lower) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace eng
