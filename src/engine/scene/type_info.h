#pragma once
// The registry's tables: TypeInfo (a registered component or record type with its fields),
// FieldInfo (one field: copy, remap, read and write it by its C++ type) and TypeRegistry
// (types by name and by C++ type). Filled at start-up by registration blocks (see
// type_registry.h); read by scene files, template copies, the inspector and --state-out.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/scene/json_value.h"

namespace eng {

class ReadContext;
class WriteContext;

// Old object -> its copy, for the references inside a copied template.
class RemapTable {
 public:
  void add(const Object* from, Object* to) { map_[from] = to; }
  Object* lookup(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }
  bool empty() const { return map_.empty(); }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class FieldInfo {
 public:
  FieldInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
  virtual ~FieldInfo() = default;
  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  // obj points at the registered type that owns the field.
  virtual void copy(const void* src, void* dst) const = 0;
  virtual void remap(void* obj, const RemapTable& table) const = 0;
  // Sets the field from its file form; false (with the problem reported into ctx) leaves the
  // field in a valid but unspecified state.
  virtual bool read(void* obj, const JsonIn& in, ReadContext& ctx) const;
  virtual void write(const void* obj, JsonOut out, WriteContext& ctx) const;
  // Whether files can hold the field's C++ type at all (asset kinds register at start-up, so
  // ask after static initialisation).
  virtual bool hasFileForm() const { return true; }
  // The field's value inside obj, so a walk can step into a registered record.
  virtual void* address(void* obj) const = 0;
  const void* address(const void* obj) const { return address(const_cast<void*>(obj)); }
  // The value as --state-out shows it (field_report.h): numbers as the C++ value widened to
  // double, enums by name, records as their reported fields.
  virtual void report(const void* obj, JsonOut out) const = 0;

  // Beyond scene files, the registration may keep a field in the preferences store under a
  // key (field_store.h) and show it in --state-out under a name; empty when it does not.
  const std::string& storeKey() const { return storeKey_; }
  void storeKey(std::string key) { storeKey_ = std::move(key); }
  const std::string& reportName() const { return reportName_; }
  void reportName(std::string name) { reportName_ = std::move(name); }

 private:
  std::string name_;
  std::type_index type_;
  std::string storeKey_;
  std::string reportName_;
};

// A value --state-out shows that is worked out from the fields (a getter), never read or stored.
struct ReportedValue {
  std::string name;
  std::function<void(const void* obj, JsonOut out)> write;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  // Components only: makes a default-constructed instance.
  std::function<std::unique_ptr<Component>()> create;
  // Components only: the registered type's address inside a component of that type.
  void* (*fromComponent)(Component*) = nullptr;
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::vector<ReportedValue> reportedValues;

  bool isComponent() const { return static_cast<bool>(create); }
  const FieldInfo* field(std::string_view fieldName) const;
  void copyFields(const void* src, void* dst) const;
  void remapFields(void* obj, const RemapTable& table) const;
  // `in` is a JSON object of field name -> value. The fields it names are set; the others
  // keep their values (defaults, or a template's). An unknown name is a problem.
  bool readFields(const JsonIn& in, void* obj, ReadContext& ctx) const;
  // Every field, in registration order.
  void writeFields(const void* obj, JsonOut out, WriteContext& ctx) const;
  // The reported fields and values, by their report names, into `out` (made an object).
  void reportFields(const void* obj, JsonOut out) const;
};

class TypeRegistry {
 public:
  static TypeInfo& add(std::string name, std::type_index type);
  static const TypeInfo* find(std::string_view name);
  static const TypeInfo* find(std::type_index type);
  template <class T>
  static const TypeInfo* of() {
    return find(std::type_index(typeid(T)));
  }
  static std::vector<const TypeInfo*> all();
};

}  // namespace eng
