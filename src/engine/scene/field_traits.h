/*
 * Chooses at compile time, from a field's C++ type, how its value is copied, remapped, read and
 * written. Lists and vectors hand each element to the traits of the element type, so nested values
 * follow the same rules down to single numbers, whose checks sit in the fieldjson functions. A
 * class type without its own specialisation is looked up at run time, first as a registered record
 * and then as an asset kind. Readers report a problem through the ReadContext and return false,
 * and some leave the value partly filled by then.
 */
#pragma once
// FieldTraits<M>: what the registry does with one field value of C++ type M: copy it into a
// template copy, remap the references inside it, read it from its file form and write it back.
// The kinds and their file forms (docs/scene-files.md has the full table):
//   bool, integers, float, double     true / 3 / 0.5 (range-checked for the C++ type)
//   std::string                        "text"
//   enums                              "Name" (registerEnum) or the number
//   glm::vec2/3/4, ivec...             [x, y, z]
//   glm::quat                          [x, y, z] Euler degrees (rotation = Ry * Rx * Rz)
//   Color                              [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb[aa]"
//   AnimationCurve                     [{"time", "value", "inTangent", "outTangent"}, ...]
//   Ref<T>, TemplateRef                {"ref": "/Path"} / {"template": "NAME"} / null
//   std::vector<T>, std::array<T, N>   [ ... ]
//   registered records                 {"field": value, ...}
//   asset handles (registerJsonKind)   {"clip": "Sound/Fire"}, ...
// Specialise FieldTraits for a new value kind that is not an asset (give all five functions);
// assets owned by another subsystem register a JsonKind instead.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/render/color.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/json_kinds.h"
#include "engine/scene/read_context.h"
#include "engine/scene/ref_json.h"
#include "engine/scene/template_ref.h"
#include "engine/scene/type_info.h"

namespace eng {

// The non-template halves of the traits below (field_json.cpp).
namespace fieldjson {
bool readBool(const JsonIn& in, bool& out, ReadContext& ctx);
// The range lo..hi is inclusive, and out is written only on success.
bool readSigned(const JsonIn& in, std::int64_t lo, std::int64_t hi, std::int64_t& out, ReadContext& ctx);
bool readUnsigned(const JsonIn& in, std::uint64_t hi, std::uint64_t& out, ReadContext& ctx);
bool readDouble(const JsonIn& in, double& out, ReadContext& ctx);
bool readFloat(const JsonIn& in, float& out, ReadContext& ctx);
bool readString(const JsonIn& in, std::string& out, ReadContext& ctx);
// The bounds apply to a number only; a name brings its registered value with it. Unlike the
// readers above, this one can write out and still fail.
bool readEnum(const JsonIn& in, std::type_index type, std::int64_t lo, std::int64_t hi, std::int64_t& out,
              ReadContext& ctx);
void writeEnum(std::type_index type, std::int64_t value, JsonOut out);
// A list, of exactly `size` elements unless size is kAnySize; what = "numbers" for messages.
inline constexpr std::size_t kAnySize = static_cast<std::size_t>(-1);
// The `what` text appears only in messages that state a fixed size.
bool expectList(const JsonIn& in, std::size_t size, const char* what, ReadContext& ctx);
// Fills the record in place, so value must point to a live object of exactly the type that the
// table describes.
bool readRecord(const JsonIn& in, const TypeInfo& record, void* value, ReadContext& ctx);
bool readEuler(const JsonIn& in, glm::quat& out, ReadContext& ctx);
void writeEuler(const glm::quat& q, JsonOut out);
bool readColor(const JsonIn& in, Color& out, ReadContext& ctx);
void writeColor(const Color& c, JsonOut out);
bool readCurve(const JsonIn& in, AnimationCurve& out, ReadContext& ctx);
void writeCurve(const AnimationCurve& c, JsonOut out);
// Always returns false, so that a reader can return the call itself.
bool noJsonForm(const JsonIn& in, const std::type_info& type, ReadContext& ctx);
void noJsonForm(JsonOut out, const std::type_info& type, WriteContext& ctx);
}  // namespace fieldjson

// Copy and remap for values that hold no reference.
template <class M>
struct PlainFieldTraits {
  // Specialisations that derive from this add only fromJson and toJson. It suits a type only while
  // no reference can sit inside its values, since remap does nothing.
  static bool hasFileForm() { return true; }
  static void copy(const M& src, M& dst) { dst = src; }
  static void remap(M&, const RemapTable&) {}
};

// The general case, for numbers, enums and classes without a specialisation below.
template <class M, class = void>
struct FieldTraits {
  // False for a type the files cannot hold (no record, no asset kind registered for it): such a
  // field is refused by every file that names it, even as null.
  static bool hasFileForm() {
    // The answer for a class is looked up on each call, because records and asset kinds are
    // registered at run time. It can change from false to true once the registration has run.
    if constexpr (std::is_class_v<M>)
      return TypeRegistry::of<M>() != nullptr || jsonkinds::find(typeid(M)) != nullptr;
    else
      return std::is_arithmetic_v<M> || std::is_enum_v<M>;
  }
  static void copy(const M& src, M& dst) { dst = src; }
  static void remap(M& value, const RemapTable& table) {
    if constexpr (std::is_class_v<M>) {
      // Only a record can hold references that the table knows how to reach. An asset handle finds
      // no record here and stays as it was copied.
      if (const TypeInfo* rec = TypeRegistry::of<M>()) rec->remapFields(&value, table);
    } else {
      (void)value;
      (void)table;
    }
  }

  static bool fromJson(const JsonIn& in, M& out, ReadContext& ctx) {
    // bool must be tested before the integers, as it is an integral type too. Otherwise true and
    // false would go to the integer reader and be refused.
    if constexpr (std::is_same_v<M, bool>) {
      return fieldjson::readBool(in, out, ctx);
    } else if constexpr (std::is_integral_v<M>) {
      if constexpr (std::is_signed_v<M>) {
        std::int64_t v = 0;
        // The limits of M are the bounds, so the cast below cannot change the number: an int16_t
        // field takes -32768 to 32767.
        if (!fieldjson::readSigned(in, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(), v, ctx))
          return false;
        out = static_cast<M>(v);
      } else {
        std::uint64_t v = 0;
        // An 8-bit unsigned field has 255 as its bound, so 256 is refused and does not wrap to 0.
        if (!fieldjson::readUnsigned(in, std::numeric_limits<M>::max(), v, ctx)) return false;
        out = static_cast<M>(v);
      }
      return true;
    } else if constexpr (std::is_floating_point_v<M>) {
      if constexpr (sizeof(M) <= sizeof(float)) {
        return fieldjson::readFloat(in, out, ctx);
      } else {
        double v = 0;
        if (!fieldjson::readDouble(in, v, ctx)) return false;
        out = static_cast<M>(v);
        return true;
      }
    } else if constexpr (std::is_enum_v<M>) {
      using U = std::underlying_type_t<M>;
      // The upper bound for an enum given as a number, capped at the int64 maximum. Without the
      // cap, an enum over uint64_t would turn its maximum into -1, and the range 0..-1 would
      // refuse every number. An enum over uint8_t simply gets 255.
      constexpr auto kHi = static_cast<std::uint64_t>(std::numeric_limits<U>::max()) >
                                   static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                               ? std::numeric_limits<std::int64_t>::max()
                               : static_cast<std::int64_t>(std::numeric_limits<U>::max());
      std::int64_t v = 0;
      // Reads into a local, so the field keeps its old value when the name or number is refused.
      if (!fieldjson::readEnum(in, typeid(M), static_cast<std::int64_t>(std::numeric_limits<U>::min()), kHi,
                               v, ctx))
        return false;
      out = static_cast<M>(static_cast<U>(v));
      return true;
    } else if constexpr (std::is_class_v<M>) {
      // A record is tried before an asset kind, and toJson asks in the same order. Keep the two
      // alike, or a type registered as both would be written in one form and read in the other.
      if (const TypeInfo* rec = TypeRegistry::of<M>()) return fieldjson::readRecord(in, *rec, &out, ctx);
      if (const JsonKind* kind = jsonkinds::find(typeid(M))) return kind->read(in, &out, ctx);
      return fieldjson::noJsonForm(in, typeid(M), ctx);
    } else {
      (void)out;
      return fieldjson::noJsonForm(in, typeid(M), ctx);
    }
  }

  static void toJson(const M& value, JsonOut out, WriteContext& ctx) {
    if constexpr (std::is_same_v<M, bool>) {
      out.boolean(value);
    } else if constexpr (std::is_integral_v<M>) {
      if constexpr (std::is_signed_v<M>)
        out.integer(static_cast<std::int64_t>(value));
      else
        out.unsignedInteger(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<M>) {
      // The float writer is kept apart from the double one, matching the split in fromJson.
      if constexpr (sizeof(M) <= sizeof(float))
        out.floatNumber(value);
      else
        out.number(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<M>) {
      fieldjson::writeEnum(typeid(M), static_cast<std::int64_t>(value), out);
    } else if constexpr (std::is_class_v<M>) {
      if (const TypeInfo* rec = TypeRegistry::of<M>()) return rec->writeFields(&value, out, ctx);
      if (const JsonKind* kind = jsonkinds::find(typeid(M))) return kind->write(&value, out, ctx);
      // Reached when the class is neither a record nor an asset kind: the context gets a problem
      // and the file a null.
      fieldjson::noJsonForm(out, typeid(M), ctx);
    } else {
      (void)value;
      fieldjson::noJsonForm(out, typeid(M), ctx);
    }
  }
};

// std::string is a class, so without this specialisation it would be looked up in the registry
// like a record.
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static bool fromJson(const JsonIn& in, std::string& out, ReadContext& ctx) {
    return fieldjson::readString(in, out, ctx);
  }
  static void toJson(const std::string& v, JsonOut out, WriteContext&) { out.string(v); }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static bool hasFileForm() { return true; }
  static void copy(const Ref<T>& src, Ref<T>& dst) { dst = src; }
  static void remap(Ref<T>& value, const RemapTable& table) {
    // Only a target found in the table is redirected to its copy. A reference to an object outside
    // the copied tree finds no entry and still points at the original.
    if (T* old = value.rawUnchecked())
      if (Object* copy = table.lookup(static_cast<const Object*>(old)))
        value = Ref<T>(dynamic_cast<T*>(copy));
  }
  static bool fromJson(const JsonIn& in, Ref<T>& out, ReadContext& ctx) {
    // readRef is given the address of the reference itself, so out must stay where it is until the
    // loader has resolved it.
    return readRef(in, &out, refTargetOf<T>(), ctx);
  }
  static void toJson(const Ref<T>& v, JsonOut out, WriteContext& ctx) {
    T* target = v.get();
    writeRef(target ? static_cast<const Object*>(target) : nullptr, out, ctx);
  }
};

template <>
struct FieldTraits<TemplateRef> {
  static bool hasFileForm() { return true; }
  static void copy(const TemplateRef& src, TemplateRef& dst) { dst = src; }
  static void remap(TemplateRef& value, const RemapTable& table) {
    // The wrapped Ref follows the same rule as any other: it moves to the copy only if its target
    // was copied too.
    FieldTraits<Ref<SceneObject>>::remap(value.ref(), table);
  }
  static bool fromJson(const JsonIn& in, TemplateRef& out, ReadContext& ctx) {
    return readRef(in, &out.ref(), refTargetOf<SceneObject>(), ctx);
  }
  static void toJson(const TemplateRef& v, JsonOut out, WriteContext& ctx) {
    writeRef(v.get() ? static_cast<const Object*>(v.get()) : nullptr, out, ctx);
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static bool hasFileForm() {
    // std::vector<bool> packs its elements and hands out proxies, not bool references. That is why
    // bool has its own branch here and in the functions below.
    if constexpr (std::is_same_v<E, bool>)
      return true;
    else
      return FieldTraits<E>::hasFileForm();
  }
  static void copy(const std::vector<E>& src, std::vector<E>& dst) { dst = src; }
  static void remap(std::vector<E>& value, const RemapTable& table) {
    if constexpr (std::is_same_v<E, bool>) {
      (void)value;
      (void)table;
    } else {
      // Elements are changed in place; the vector keeps its size, so no element moves.
      for (auto& e : value) FieldTraits<E>::remap(e, table);
    }
  }
  // A list replaces the whole vector. Elements are read in place, after the final resize, so
  // references inside them keep the addresses the loader resolves later.
  static bool fromJson(const JsonIn& in, std::vector<E>& out, ReadContext& ctx) {
    // A value that is not a list fails here, before the vector is touched.
    if (!fieldjson::expectList(in, fieldjson::kAnySize, "values", ctx)) return false;
    // Clearing first makes resize build new elements. Without it, a record element would keep old
    // values in the fields that the file does not name.
    out.clear();
    out.resize(in.size());
    bool ok = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const JsonIn item = in.at(i);
      if constexpr (std::is_same_v<E, bool>) {
        // readBool needs a real bool to write to, and out[i] is only a proxy, so the value passes
        // through a local.
        bool b = false;
        ok = fieldjson::readBool(item, b, ctx) && ok;
        out[i] = b;
      } else {
        // Reading goes on after a bad element so that each one is reported. The vector then has
        // its new size, with the bad element possibly half read.
        ok = FieldTraits<E>::fromJson(item, out[i], ctx) && ok;
      }
    }
    return ok;
  }
  static void toJson(const std::vector<E>& v, JsonOut out, WriteContext& ctx) {
    out.array();
    if constexpr (std::is_same_v<E, bool>) {
      for (bool b : v) out.append().boolean(b);
    } else {
      for (const auto& e : v) FieldTraits<E>::toJson(e, out.append(), ctx);
    }
  }
};

template <class E, std::size_t N>
struct FieldTraits<std::array<E, N>> {
  static bool hasFileForm() { return FieldTraits<E>::hasFileForm(); }
  static void copy(const std::array<E, N>& src, std::array<E, N>& dst) { dst = src; }
  static void remap(std::array<E, N>& value, const RemapTable& table) {
    // Each element goes through its own traits, so an array of references or of records that hold
    // them is redirected too.
    for (auto& e : value) FieldTraits<E>::remap(e, table);
  }
  // The list must have exactly N elements. Unlike a vector, the array is not reset first: a record
  // element keeps its present value in any field the file leaves out.
  static bool fromJson(const JsonIn& in, std::array<E, N>& out, ReadContext& ctx) {
    if (!fieldjson::expectList(in, N, "values", ctx)) return false;
    bool ok = true;
    for (std::size_t i = 0; i < N; ++i) {
      const JsonIn item = in.at(i);
      ok = FieldTraits<E>::fromJson(item, out[i], ctx) && ok;
    }
    return ok;
  }
  static void toJson(const std::array<E, N>& v, JsonOut out, WriteContext& ctx) {
    out.array();
    for (const auto& e : v) FieldTraits<E>::toJson(e, out.append(), ctx);
  }
};

// Covers vectors of each length and number type. The components use the traits of T, so an ivec3
// refuses 0.5 where a vec3 takes it.
template <glm::length_t L, class T, glm::qualifier Q>
struct FieldTraits<glm::vec<L, T, Q>> : PlainFieldTraits<glm::vec<L, T, Q>> {
  static bool fromJson(const JsonIn& in, glm::vec<L, T, Q>& out, ReadContext& ctx) {
    if (!fieldjson::expectList(in, static_cast<std::size_t>(L), "numbers", ctx)) return false;
    bool ok = true;
    for (glm::length_t i = 0; i < L; ++i) {
      const JsonIn item = in.at(static_cast<std::size_t>(i));
      // Writes straight into out, so a failure can leave a mix: for ["x", 2, 3] the first
      // component keeps its old value, the others become 2 and 3, and the result is false.
      ok = FieldTraits<T>::fromJson(item, out[i], ctx) && ok;
    }
    return ok;
  }
  static void toJson(const glm::vec<L, T, Q>& v, JsonOut out, WriteContext& ctx) {
    out.array();
    for (glm::length_t i = 0; i < L; ++i) FieldTraits<T>::toJson(v[i], out.append(), ctx);
  }
};

// glm::quat is a type of its own, not a glm::vec, so the form above does not match it. The file
// holds three angles, never the four components.
template <>
struct FieldTraits<glm::quat> : PlainFieldTraits<glm::quat> {
  static bool fromJson(const JsonIn& in, glm::quat& out, ReadContext& ctx) {
    return fieldjson::readEuler(in, out, ctx);
  }
  static void toJson(const glm::quat& q, JsonOut out, WriteContext&) { fieldjson::writeEuler(q, out); }
};

// Color has its own reader because it accepts text as well as lists. Unlike a glm::vec, it stays
// wholly unchanged when one channel is bad.
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
  static bool fromJson(const JsonIn& in, Color& out, ReadContext& ctx) {
    return fieldjson::readColor(in, out, ctx);
  }
  static void toJson(const Color& c, JsonOut out, WriteContext&) { fieldjson::writeColor(c, out); }
};

// A curve from the file replaces the old one whole; keys are never merged into those already
// there.
template <>
struct FieldTraits<AnimationCurve> : PlainFieldTraits<AnimationCurve> {
  static bool fromJson(const JsonIn& in, AnimationCurve& out, ReadContext& ctx) {
    return fieldjson::readCurve(in, out, ctx);
  }
  static void toJson(const AnimationCurve& c, JsonOut out, WriteContext&) { fieldjson::writeCurve(c, out); }
};

}  // namespace eng
