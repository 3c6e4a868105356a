#pragma once
// reportValue(v, out): one value as --state-out shows it. Close to the file form, but numbers
// are the C++ value widened to double (a float 0.1f reads 0.10000000149011612, as nlohmann
// writes a float), so a report says exactly what the game holds; records show only the fields
// their table marks reported.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/field_traits.h"
#include "engine/scene/json_value.h"
#include "engine/scene/type_info.h"

namespace eng {

// Fields without a report form of their own (references, assets) in their file form.
void reportFileForm(const FieldInfo& field, const void* obj, JsonOut out);

namespace reportdetail {
template <class M>
struct IsSequence : std::false_type {};
template <class E, class A>
struct IsSequence<std::vector<E, A>> : std::true_type {};
template <class E, std::size_t N>
struct IsSequence<std::array<E, N>> : std::true_type {};
template <class M>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class E, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, E, Q>> : std::true_type {};
}  // namespace reportdetail

// False for a value kind reportValue cannot show by itself; the field then shows its file form.
template <class M>
constexpr bool kHasReportForm =
    std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string> ||
    reportdetail::IsGlmVec<M>::value || reportdetail::IsSequence<M>::value || std::is_class_v<M>;

template <class M>
void reportValue(const M& v, JsonOut out) {
  if constexpr (std::is_same_v<M, bool>) {
    out.boolean(v);
  } else if constexpr (std::is_integral_v<M>) {
    if constexpr (std::is_signed_v<M>)
      out.integer(static_cast<std::int64_t>(v));
    else
      out.unsignedInteger(static_cast<std::uint64_t>(v));
  } else if constexpr (std::is_floating_point_v<M>) {
    out.number(static_cast<double>(v));
  } else if constexpr (std::is_enum_v<M>) {
    fieldjson::writeEnum(typeid(M), static_cast<std::int64_t>(v), out);
  } else if constexpr (std::is_same_v<M, std::string>) {
    out.string(v);
  } else if constexpr (reportdetail::IsGlmVec<M>::value) {
    out.array();
    for (glm::length_t i = 0; i < M::length(); ++i) reportValue(v[i], out.append());
  } else if constexpr (reportdetail::IsSequence<M>::value) {
    out.array();
    for (const auto& e : v) reportValue(e, out.append());
  } else if constexpr (std::is_class_v<M>) {
    if (const TypeInfo* rec = TypeRegistry::of<M>())
      rec->reportFields(&v, out);
    else
      out.null();
  } else {
    out.null();
  }
}

}  // namespace eng
