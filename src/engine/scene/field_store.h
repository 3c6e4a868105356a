#pragma once
// The preferences store from the field table: the fields a type's registration marks stored
// (TypeBuilder::stored), and those of the records it holds, are read and written under their
// keys. The table is the one list of what a component keeps across runs.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace eng {

class PrefsStore;

// Sets every stored field of obj from the store; a missing key reads as the store's absent
// value (0, 0.0, ""), as every reader of these keys always has.
void loadStoredFields(const TypeInfo& type, void* obj, const PrefsStore& store);
// Writes every stored field of obj.
void saveStoredFields(const TypeInfo& type, const void* obj, PrefsStore& store);
// The keys, in registration order (records' keys where the record sits).
std::vector<std::string> storedKeys(const TypeInfo& type);

template <class T>
void loadStoredFields(T& obj, const PrefsStore& store) {
  if (const TypeInfo* type = TypeRegistry::of<T>()) loadStoredFields(*type, &obj, store);
}
template <class T>
void saveStoredFields(const T& obj, PrefsStore& store) {
  if (const TypeInfo* type = TypeRegistry::of<T>()) saveStoredFields(*type, &obj, store);
}

}  // namespace eng
