#pragma once
// The component registry: every component type (and every plain record a component
// holds, such as a ring entry) registers its name and its fields once, next to the
// class. Scene files, template copies, the inspector and --state-out all work from
// this one table; nothing lists a type's fields a second time.
//
//   FARSHOT_REGISTER(GameLevel) {           // in game_level.cpp
//     eng::registerComponent<GameLevel>("GameLevel")
//         .field("m_bulletLimit", &GameLevel::m_bulletLimit)
//         .field("m_rings", &GameLevel::m_rings);
//   }
//
// A field's kind follows from its C++ type through FieldTraits (scalars, strings,
// enums, glm vectors, colours, curves, Ref<T>, std::vector<T>, registered records).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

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

 private:
  std::string name_;
  std::type_index type_;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  // Components only: makes a default-constructed instance.
  std::function<std::unique_ptr<Component>()> create;
  // Components only: the registered type's address inside a component of that type.
  void* (*fromComponent)(Component*) = nullptr;
  std::vector<std::unique_ptr<FieldInfo>> fields;

  bool isComponent() const { return static_cast<bool>(create); }
  const FieldInfo* field(std::string_view fieldName) const;
  void copyFields(const void* src, void* dst) const;
  void remapFields(void* obj, const RemapTable& table) const;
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

// Copying and remapping of one field value by its C++ type. Specialise for new kinds.
template <class M, class = void>
struct FieldTraits {
  static void copy(const M& src, M& dst) { dst = src; }
  static void remap(M& value, const RemapTable& table) {
    if constexpr (std::is_class_v<M>) {
      if (const TypeInfo* rec = TypeRegistry::of<M>()) rec->remapFields(&value, table);
    } else {
      (void)value;
      (void)table;
    }
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void copy(const Ref<T>& src, Ref<T>& dst) { dst = src; }
  static void remap(Ref<T>& value, const RemapTable& table) {
    if (T* old = value.rawUnchecked())
      if (Object* copy = table.lookup(static_cast<const Object*>(old))) value = Ref<T>(dynamic_cast<T*>(copy));
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static void copy(const std::vector<E>& src, std::vector<E>& dst) { dst = src; }
  static void remap(std::vector<E>& value, const RemapTable& table) {
    for (auto& e : value) FieldTraits<E>::remap(e, table);
  }
};

template <class C, class M>
class MemberField : public FieldInfo {
 public:
  MemberField(std::string name, M C::*member) : FieldInfo(std::move(name), typeid(M)), member_(member) {}
  M& ref(void* obj) const { return static_cast<C*>(obj)->*member_; }
  const M& ref(const void* obj) const { return static_cast<const C*>(obj)->*member_; }
  void copy(const void* src, void* dst) const override { FieldTraits<M>::copy(ref(src), ref(dst)); }
  void remap(void* obj, const RemapTable& table) const override { FieldTraits<M>::remap(ref(obj), table); }

 private:
  M C::*member_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  template <class C, class M>
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field member must belong to the registered type or a base");
    info_.fields.push_back(std::make_unique<MemberField<T, M>>(std::move(name), static_cast<M T::*>(member)));
    return *this;
  }
  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> registerComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "registerComponent needs a Component type");
  TypeInfo& info = TypeRegistry::add(std::move(name), typeid(T));
  info.create = [] { return std::unique_ptr<Component>(new T()); };
  info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
  return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> registerRecord(std::string name) {
  return TypeBuilder<T>(TypeRegistry::add(std::move(name), typeid(T)));
}

}  // namespace eng

// Runs a registration block once at program start (static initialisation).
#define FARSHOT_REGISTER_CONCAT2(a, b) a##b
#define FARSHOT_REGISTER_CONCAT(a, b) FARSHOT_REGISTER_CONCAT2(a, b)
#define FARSHOT_REGISTER(tag)                                                              \
  static void FARSHOT_REGISTER_CONCAT(farshotRegister_, tag)();                            \
  static const bool FARSHOT_REGISTER_CONCAT(farshotRegistered_, tag) =                     \
      (FARSHOT_REGISTER_CONCAT(farshotRegister_, tag)(), true);                            \
  static void FARSHOT_REGISTER_CONCAT(farshotRegister_, tag)()
