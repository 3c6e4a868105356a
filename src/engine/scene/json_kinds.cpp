/*
 * Holds one map from C++ type to JSON kind, created on first use, so registrations made during
 * static initialisation work in any order.
 */
#include "engine/scene/json_kinds.h"

#include <unordered_map>

namespace eng::jsonkinds {
namespace {

std::unordered_map<std::type_index, JsonKind>& table() {
  static std::unordered_map<std::type_index, JsonKind> t;
  return t;
}

}  // namespace

void add(std::type_index type, JsonKind kind) { table()[type] = std::move(kind); }

// The pointer survives later additions, since unordered_map does not move its elements when it
// grows.
const JsonKind* find(std::type_index type) {
  auto it = table().find(type);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace eng::jsonkinds
