#pragma once
// The component registry: every component type (and every plain record a component
// holds, such as a ring entry) registers its name and its fields once, next to the
// class. Scene files, template copies, the inspector and --state-out all work from
// this one table; nothing lists a type's fields a second time.
//
//   FARSHOT_REGISTER(Door) {                 // in door.cpp
//     eng::registerEnum<Door::State>({{"Open", Door::State::Open},
//                                     {"Shut", Door::State::Shut}});
//     eng::registerComponent<Door>("Door")
//         .field("state", &Door::state)
//         .field("openSeconds", &Door::openSeconds)
//         .field("hinges", &Door::hinges);
//   }
//
// A field's kind follows from its C++ type through FieldTraits (field_traits.h: scalars,
// strings, enums, glm vectors, colours, curves, Ref<T>, TemplateRef, std::vector<T>,
// registered records, asset kinds). Register a record type before the first file is read,
// in any order relative to the types that hold it. docs/scene-files.md has the file format.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/asset_name_field.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/field_traits.h"
#include "engine/scene/report_value.h"
#include "engine/scene/type_info.h"

namespace eng {

template <class C, class M>
class MemberField : public FieldInfo {
 public:
  MemberField(std::string name, M C::*member) : FieldInfo(std::move(name), typeid(M)), member_(member) {}
  M& ref(void* obj) const { return static_cast<C*>(obj)->*member_; }
  const M& ref(const void* obj) const { return static_cast<const C*>(obj)->*member_; }
  void copy(const void* src, void* dst) const override { FieldTraits<M>::copy(ref(src), ref(dst)); }
  void remap(void* obj, const RemapTable& table) const override { FieldTraits<M>::remap(ref(obj), table); }
  bool read(void* obj, const JsonIn& in, ReadContext& ctx) const override {
    return FieldTraits<M>::fromJson(in, ref(obj), ctx);
  }
  void write(const void* obj, JsonOut out, WriteContext& ctx) const override {
    FieldTraits<M>::toJson(ref(obj), out, ctx);
  }
  bool hasFileForm() const override { return FieldTraits<M>::hasFileForm(); }
  void* address(void* obj) const override { return &ref(obj); }
  void report(const void* obj, JsonOut out) const override {
    if constexpr (std::is_class_v<M> && !std::is_same_v<M, std::string> &&
                  !reportdetail::IsGlmVec<M>::value && !reportdetail::IsSequence<M>::value) {
      if (!TypeRegistry::of<M>()) return reportFileForm(*this, obj, out);
    }
    reportValue(ref(obj), out);
  }

 private:
  M C::*member_;
};

// A std::string field that names an asset (see asset_name_field.h).
template <class C>
class AssetNameField final : public MemberField<C, std::string> {
 public:
  AssetNameField(std::string name, std::string C::*member, const AssetNameKind& kind)
      : MemberField<C, std::string>(std::move(name), member), kind_(kind) {}
  bool read(void* obj, const JsonIn& in, ReadContext& ctx) const override {
    return MemberField<C, std::string>::read(obj, in, ctx) &&
           assetname::check(kind_, this->ref(obj), in, ctx);
  }

 private:
  const AssetNameKind& kind_;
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
  // A text field that names an asset by its library name: `kind` says which library finds it.
  template <class C>
  TypeBuilder& assetName(std::string name, std::string C::*member, const AssetNameKind& kind) {
    static_assert(std::is_base_of_v<C, T>, "field member must belong to the registered type or a base");
    info_.fields.push_back(
        std::make_unique<AssetNameField<T>>(std::move(name), static_cast<std::string T::*>(member), kind));
    return *this;
  }
  // The field added last is kept in the preferences store under `key` (field_store.h): an
  // int, bool, float or text field, read back as the store's absent value (0, "") when the
  // key is missing. The key is the saved-state format: never change it.
  TypeBuilder& stored(std::string_view key) {
    assert(!info_.fields.empty() && "stored() marks the field added last: call field() first");
    const std::type_index t = info_.fields.back()->type();
    assert((t == typeid(int) || t == typeid(bool) || t == typeid(float) || t == typeid(std::string)) &&
           "only int, bool, float and std::string fields can be stored: convert in the component");
    (void)t;
    info_.fields.back()->storeKey(std::string(key));
    return *this;
  }
  // The field added last appears in --state-out under `name`, or its own name.
  TypeBuilder& reported(std::string name = {}) {
    assert(!info_.fields.empty() && "reported() marks the field added last: call field() first");
    FieldInfo& f = *info_.fields.back();
    f.reportName(name.empty() ? f.name() : std::move(name));
    return *this;
  }
  // A value worked out by a const getter, shown in --state-out under `name`.
  template <class C, class R>
  TypeBuilder& reportedValue(std::string name, R (C::*getter)() const) {
    static_assert(std::is_base_of_v<C, T>, "the getter must belong to the registered type or a base");
    return reportedValue(std::move(name),
                         [getter](const T& obj) -> decltype(auto) { return (obj.*getter)(); });
  }
  // A value worked out by f(const T&), shown in --state-out under `name`.
  template <class F, class = std::enable_if_t<std::is_invocable_v<const F&, const T&>>>
  TypeBuilder& reportedValue(std::string name, F f) {
    info_.reportedValues.push_back({std::move(name), [f = std::move(f)](const void* obj, JsonOut out) {
                                      using R = std::decay_t<std::invoke_result_t<const F&, const T&>>;
                                      const R value = f(*static_cast<const T*>(obj));
                                      reportValue(value, out);
                                    }});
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
#define FARSHOT_REGISTER(tag)                                          \
  static void FARSHOT_REGISTER_CONCAT(farshotRegister_, tag)();        \
  static const bool FARSHOT_REGISTER_CONCAT(farshotRegistered_, tag) = \
      (FARSHOT_REGISTER_CONCAT(farshotRegister_, tag)(), true);        \
  static void FARSHOT_REGISTER_CONCAT(farshotRegister_, tag)()
