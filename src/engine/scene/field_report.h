#pragma once
// --state-out from the field table: a section shows the fields a type's registration marks
// reported (TypeBuilder::reported) and its reported values (TypeBuilder::reportedValue), so a
// section never lists a component's fields by hand.
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/type_info.h"

namespace eng {

// Adds obj's reported fields and values to `out` (an object; other members are kept).
void reportFields(const TypeInfo& type, const void* obj, nlohmann::json& out);

template <class T>
void reportFields(const T& obj, nlohmann::json& out) {
  const TypeInfo* type = TypeRegistry::of<T>();
  if (type) reportFields(*type, &obj, out);
}

}  // namespace eng
