#pragma once
// Names of enumeration values for scene files: a field of an enum type reads "Ring" (or the
// number 0) and is written by name. Registered once next to the enum, usually in the
// registration block of the component that uses it:
//   eng::registerEnum<ShootingTargetType>({{"Ring", ShootingTargetType::Ring}, ...});
// An enum with no names registered reads and writes plain numbers.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

struct EnumNames {
  std::vector<std::pair<std::string, std::int64_t>> values;  // in registration order

  const std::pair<std::string, std::int64_t>* byName(std::string_view name) const;
  const std::pair<std::string, std::int64_t>* byValue(std::int64_t value) const;
  // "Ring, Mesh, Organs" for error messages.
  std::string list() const;
};

namespace enums {
// Registering again replaces the names.
void add(std::type_index type, EnumNames names);
const EnumNames* find(std::type_index type);
}  // namespace enums

template <class E>
void registerEnum(std::initializer_list<std::pair<std::string_view, E>> values) {
  static_assert(std::is_enum_v<E>, "registerEnum needs an enumeration type");
  EnumNames names;
  for (const auto& [name, value] : values)
    names.values.emplace_back(std::string(name), static_cast<std::int64_t>(value));
  enums::add(typeid(E), std::move(names));
}

}  // namespace eng
