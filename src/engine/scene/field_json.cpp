// File forms of the value kinds in field_traits.h, and the field tables' read and write.
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"

namespace eng {

// Refuses every value, null included, so a file that names such a field gets an error and not a
// silent skip.
bool FieldInfo::read(void*, const JsonIn& in, ReadContext& ctx) const {
  return ctx.fail(in, "field \"" + name() + "\" cannot be set from a file");
}

void FieldInfo::write(const void*, JsonOut out, WriteContext&) const { out.null(); }

// Fields that the file does not name keep the values obj already has, so obj must hold its
// defaults before the call. A failed read can leave some fields set and others not.
bool TypeInfo::readFields(const JsonIn& in, void* obj, ReadContext& ctx) const {
  if (!in.isObject()) return ctx.fail(in, "expected an object of fields, got " + in.describe());
  bool ok = true;
  in.forEachMember([&](std::string_view key, const JsonIn& value) {
    const FieldInfo* f = field(key);
    if (!f) {
      ok = ctx.fail(value, "unknown field \"" + std::string(key) + "\" of " + name);
      return;
    }
    // The read stands before "&& ok" so that it runs even after an earlier failure: one pass then
    // reports the problems of every field, not just the first.
    ok = f->read(obj, value, ctx) && ok;
  });
  return ok;
}

void TypeInfo::writeFields(const void* obj, JsonOut out, WriteContext& ctx) const {
  out.object();
  for (const auto& f : fields) f->write(obj, out.member(f->name()), ctx);
}

namespace fieldjson {

bool readBool(const JsonIn& in, bool& out, ReadContext& ctx) {
  if (!in.isBool()) return ctx.fail(in, "expected true or false, got " + in.describe());
  out = in.boolean();
  return true;
}

// The bounds are inclusive. An int8 field passes -128 and 127, so 200 is refused with "expected
// integer in -128..127". On failure out keeps its value.
bool readSigned(const JsonIn& in, std::int64_t lo, std::int64_t hi, std::int64_t& out, ReadContext& ctx) {
  if (!in.isInteger()) return ctx.fail(in, "expected integer, got " + in.describe());
  // A 64-bit field has the whole int64 range as its bounds. Printing those two numbers would help
  // nobody, so that case gets a shorter message.
  const bool full =
      lo == std::numeric_limits<std::int64_t>::min() && hi == std::numeric_limits<std::int64_t>::max();
  // fitsInt64 is asked first, so integer() is only compared for a number that int64 can hold.
  if (!in.fitsInt64() || in.integer() < lo || in.integer() > hi) {
    if (full) return ctx.fail(in, "integer too large, got " + in.describe());
    return ctx.fail(in, "expected integer in " + std::to_string(lo) + ".." + std::to_string(hi) + ", got " +
                            in.describe());
  }
  out = in.integer();
  return true;
}

bool readUnsigned(const JsonIn& in, std::uint64_t hi, std::uint64_t& out, ReadContext& ctx) {
  if (!in.isInteger()) return ctx.fail(in, "expected integer, got " + in.describe());
  // The sign is tested first, so unsignedInteger() is only asked of a number that is not negative.
  if (in.isNegative() || in.unsignedInteger() > hi)
    return ctx.fail(in, "expected integer in 0.." + std::to_string(hi) + ", got " + in.describe());
  out = in.unsignedInteger();
  return true;
}

bool readDouble(const JsonIn& in, double& out, ReadContext& ctx) {
  if (!in.isNumber()) return ctx.fail(in, "expected number, got " + in.describe());
  out = in.number();
  return true;
}

bool readFloat(const JsonIn& in, float& out, ReadContext& ctx) {
  if (!in.isNumber()) return ctx.fail(in, "expected number, got " + in.describe());
  const double d = in.number();
  // The test is on the narrowed value: 1e39 is a finite double but becomes infinity as a float, so
  // it is refused. A tiny number such as 1e-50 rounds to 0 and passes.
  if (!std::isfinite(static_cast<float>(d)))
    return ctx.fail(in, "number too large for this field, got " + in.describe());
  out = static_cast<float>(d);
  return true;
}

bool readString(const JsonIn& in, std::string& out, ReadContext& ctx) {
  if (!in.isString()) return ctx.fail(in, "expected text, got " + in.describe());
  out = std::string(in.string());
  return true;
}

// Text is looked up among the registered names. A number must lie in lo..hi and, when the type has
// names, must also be the value of one of them.
bool readEnum(const JsonIn& in, std::type_index type, std::int64_t lo, std::int64_t hi, std::int64_t& out,
              ReadContext& ctx) {
  const EnumNames* names = enums::find(type);
  if (in.isString()) {
    if (!names)
      return ctx.fail(in, "this enum has no names registered: use its number, got " + in.describe());
    const auto* v = names->byName(in.string());
    if (!v) return ctx.fail(in, "expected one of " + names->list() + ", got " + in.describe());
    out = v->second;
    return true;
  }
  if (in.isInteger()) {
    if (!readSigned(in, lo, hi, out, ctx)) return false;
    // readSigned has already stored the number, so out holds the refused value when this fails.
    // The caller in field_traits.h reads into a local and drops it.
    if (names && !names->byValue(out))
      return ctx.fail(in, "no value " + std::to_string(out) + " in this enum (" + names->list() + ")");
    return true;
  }
  if (names)
    return ctx.fail(in, "expected one of " + names->list() + " (or its number), got " + in.describe());
  return ctx.fail(in, "expected integer, got " + in.describe());
}

// Falls back to the plain number when the type has no names or none of them has this value.
void writeEnum(std::type_index type, std::int64_t value, JsonOut out) {
  if (const EnumNames* names = enums::find(type))
    if (const auto* v = names->byValue(value)) {
      out.string(v->first);
      return;
    }
  out.integer(value);
}

// Checks only the shape of the list. The elements are left for the caller to read and report on.
bool expectList(const JsonIn& in, std::size_t size, const char* what, ReadContext& ctx) {
  if (!in.isArray()) {
    if (size == kAnySize) return ctx.fail(in, "expected a list, got " + in.describe());
    return ctx.fail(in, "expected a list of " + std::to_string(size) + " " + what + ", got " + in.describe());
  }
  if (size != kAnySize && in.size() != size)
    return ctx.fail(
        in, "expected a list of " + std::to_string(size) + " " + what + ", got " + std::to_string(in.size()));
  return true;
}

bool readRecord(const JsonIn& in, const TypeInfo& record, void* value, ReadContext& ctx) {
  // The guard must be a named local: it has to live through the nested readFields call, so that
  // records inside records are counted while they are being read.
  ReadDepth depth(ctx, in);
  if (!depth) return false;
  return record.readFields(in, value, ctx);
}

// Every angle is read so that each bad one is reported, but out changes only when all three are
// good.
bool readEuler(const JsonIn& in, glm::quat& out, ReadContext& ctx) {
  if (!expectList(in, 3, "Euler angles in degrees", ctx)) return false;
  glm::vec3 deg(0);
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    const JsonIn item = in.at(static_cast<std::size_t>(i));
    ok = readFloat(item, deg[i], ctx) && ok;
  }
  if (ok) out = quatFromEuler(deg);
  return ok;
}

namespace {

// Euler angles are written to a thousandth of a degree: the quaternion round trip moves the
// last float bits, and a file that changes each time it is saved is noise in a review.
float tidyDegrees(float d) {
  float r = std::round(d * 1000.0f) / 1000.0f;
  // Turns negative zero into plain zero: -0.0004 rounds to -0, which compares equal to 0 and is
  // written as 0. Likewise 89.99999 is written as 90.
  return r == 0.0f ? 0.0f : r;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void writeEuler(const glm::quat& q, JsonOut out) {
  const glm::vec3 e = eulerFromQuat(q);
  out.array();
  for (int i = 0; i < 3; ++i) out.append().floatNumber(tidyDegrees(e[i]));
}

// Either form fills a local array first, so a colour that fails leaves out untouched. List values
// are not clamped: [2, 0, 0] is accepted.
bool readColor(const JsonIn& in, Color& out, ReadContext& ctx) {
  const std::string forms = "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\", got ";
  if (in.isString()) {
    const std::string_view s = in.string();
    if ((s.size() != 7 && s.size() != 9) || s.front() != '#') return ctx.fail(in, forms + in.describe());
    // Alpha starts at 1, so the forms without it give an opaque colour.
    float ch[4] = {1, 1, 1, 1};
    // Each turn takes two digits after the '#'. Seven characters give three turns and nine give
    // four. "#ff8000" becomes 1, 128/255 = 0.502 and 0, with alpha left at 1.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const int hi = hexDigit(s[1 + i * 2]);
      const int lo = hexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return ctx.fail(in, forms + in.describe());
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
  }
  if (!in.isArray() || (in.size() != 3 && in.size() != 4)) return ctx.fail(in, forms + in.describe());
  float ch[4] = {1, 1, 1, 1};
  bool ok = true;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const JsonIn item = in.at(i);
    ok = readFloat(item, ch[i], ctx) && ok;
  }
  if (ok) out = Color(ch[0], ch[1], ch[2], ch[3]);
  return ok;
}

// The list form with all four channels is written whatever form was read, so "#ff0000" comes back
// as [1, 0, 0, 1].
void writeColor(const Color& c, JsonOut out) {
  out.array();
  for (float v : {c.r, c.g, c.b, c.a}) out.append().floatNumber(v);
}

// Keys gather in a local list and out is replaced only when the whole list is good. An empty list
// is valid and gives a curve without keys.
bool readCurve(const JsonIn& in, AnimationCurve& out, ReadContext& ctx) {
  if (!in.isArray())
    return ctx.fail(in, "expected a list of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}, got " +
                            in.describe());
  std::vector<Keyframe> keys;
  bool ok = true;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const JsonIn k = in.at(i);
    if (!k.isObject()) {
      ok = ctx.fail(
          k, "expected a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}, got " + k.describe());
      continue;
    }
    Keyframe key;
    // keyOk belongs to this key and ok to the whole list. The members are still read when "time"
    // or "value" is missing, so their own problems show up in the same pass. Tangents may be left
    // out and then keep the Keyframe defaults.
    bool keyOk = k.has("time") && k.has("value");
    if (!keyOk) ok = ctx.fail(k, "a key needs \"time\" and \"value\"");
    k.forEachMember([&](std::string_view name, const JsonIn& v) {
      float* dst = name == "time"         ? &key.time
                   : name == "value"      ? &key.value
                   : name == "inTangent"  ? &key.inTangent
                   : name == "outTangent" ? &key.outTangent
                                          : nullptr;
      if (!dst) {
        keyOk = ok = ctx.fail(v, "unknown key \"" + std::string(name) + "\" in a curve key");
        return;
      }
      if (!readFloat(v, *dst, ctx)) keyOk = ok = false;
    });
    // A bad key must not reach the clash test: its time may be just the default, and would raise a
    // second, misleading error.
    if (!keyOk) continue;
    bool clash = false;
    // Times are compared as floats, after narrowing. 1 and 1.00000001 differ in the file but
    // become the same float, so they clash.
    for (const Keyframe& other : keys) clash = clash || other.time == key.time;
    if (clash) {
      ok = ctx.fail(k, "two keys at time " + k.member("time").describe());
      continue;
    }
    keys.push_back(key);
  }
  if (!ok) return false;
  AnimationCurve curve;
  for (const Keyframe& key : keys) curve.addKey(key);
  out = std::move(curve);
  return true;
}

// All four members of each key are written, tangents too, so reading the list back does not depend
// on the Keyframe defaults.
void writeCurve(const AnimationCurve& c, JsonOut out) {
  out.array();
  for (const Keyframe& k : c.keys()) {
    JsonOut key = out.append();
    key.member("time").floatNumber(k.time);
    key.member("value").floatNumber(k.value);
    key.member("inTangent").floatNumber(k.inTangent);
    key.member("outTangent").floatNumber(k.outTangent);
  }
}

// The name in the message is the compiler's own spelling of the type, which may not read like the
// source.
bool noJsonForm(const JsonIn& in, const std::type_info& type, ReadContext& ctx) {
  return ctx.fail(in, std::string("this field's C++ type (") + type.name() +
                          ") has no file form: register it with registerRecord or registerJsonKind");
}

// A writer has no result to return, so the problem is noted in the context. The null still gives
// the member a value.
void noJsonForm(JsonOut out, const std::type_info& type, WriteContext& ctx) {
  ctx.problem(std::string("a field of C++ type ") + type.name() + " has no file form");
  out.null();
}

}  // namespace fieldjson
}  // namespace eng
