/*
 * Holds one table, shared by the whole program, from enum types to their name and value pairs, and
 * searches it so that files can carry names in place of numbers.
 */
#include "engine/scene/enum_names.h"

#include <map>

namespace eng {
namespace {

// Built on the first call, so a registration that runs during the static initialisation of another
// source file finds it ready.
std::map<std::type_index, EnumNames>& table() {
  static std::map<std::type_index, EnumNames> t;
  return t;
}

}  // namespace

const std::pair<std::string, std::int64_t>* EnumNames::byName(std::string_view name) const {
  for (const auto& v : values)
    if (v.first == name) return &v;
  return nullptr;
}

const std::pair<std::string, std::int64_t>* EnumNames::byValue(std::int64_t value) const {
  // When two names share a value, the one registered first is returned.
  for (const auto& v : values)
    if (v.second == value) return &v;
  return nullptr;
}

std::string EnumNames::list() const {
  std::string out;
  for (const auto& v : values) {
    if (!out.empty()) out += ", ";
    out += v.first;
  }
  return out;
}

namespace enums {

void add(std::type_index type, EnumNames names) { table()[type] = std::move(names); }

const EnumNames* find(std::type_index type) {
  auto it = table().find(type);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace enums
}  // namespace eng
