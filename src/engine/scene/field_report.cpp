#include "engine/scene/field_report.h"

#include <nlohmann/json.hpp>

#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"

namespace eng {

void reportFileForm(const FieldInfo& field, const void* obj, JsonOut out) {
  // No tree to name paths in: a reference reads null, which is what a report can say of it.
  WriteContext ctx({}, nullptr);
  field.write(obj, out, ctx);
}

void TypeInfo::reportFields(const void* obj, JsonOut out) const {
  out.object();
  for (const auto& f : fields)
    if (!f->reportName().empty()) f->report(obj, out.member(f->reportName()));
  for (const ReportedValue& v : reportedValues) v.write(obj, out.member(v.name));
}

void reportFields(const TypeInfo& type, const void* obj, nlohmann::json& out) {
  Json section;
  type.reportFields(obj, JsonOut(section));
  if (!out.is_object()) out = nlohmann::json::object();
  for (auto& [key, value] : section.items()) out[key] = nlohmann::json(value);
}

}  // namespace eng
