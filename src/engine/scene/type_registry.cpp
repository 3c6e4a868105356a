/*
 * Holds the registered types in one table, found by name or by C++ type. TypeRegistry::add creates
 * an entry or empties the field list of an existing one, and the caller then fills it; TypeInfo's
 * loops run over that list.
 */
#include "engine/scene/type_registry.h"

#include <cassert>
#include <map>

#include "engine/core/log.h"

namespace eng {
namespace {

// byName owns each TypeInfo and byType borrows it. Nothing is erased, so handed-out pointers last
// as long as the registry.
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& registry() {
  // Built on first use, so registration blocks in other files can run in any static initialisation
  // order.
  static Registry r;
  return r;
}

}  // namespace

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f->name() == fieldName) return f.get();
  return nullptr;
}

void TypeInfo::copyFields(const void* src, void* dst) const {
  for (const auto& f : fields) f->copy(src, dst);
}

void TypeInfo::remapFields(void* obj, const RemapTable& table) const {
  for (const auto& f : fields) f->remap(obj, table);
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
  Registry& r = registry();
  auto it = r.byName.find(name);
  assert((it == r.byName.end() || it->second->type == type) &&
         "two types registered under one name: give each component type its own name");
  if (it != r.byName.end()) {
    it->second->fields.clear();  // registering again replaces the field list
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo& ref = *info;
  // Moving `info` below leaves the TypeInfo at the same address. If a type is registered under a
  // second name, this lookup switches to the newer entry.
  r.byType[type] = &ref;
  r.byName.emplace(std::move(name), std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  Registry& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
  Registry& r = registry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  // The map is sorted, so types come out in name order, not registration order.
  for (const auto& [name, info] : registry().byName) out.push_back(info.get());
  return out;
}

}  // namespace eng
