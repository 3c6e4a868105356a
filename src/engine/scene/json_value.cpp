/*
 * Wraps nlohmann nodes for typed reading and writing. A getter used on a node of the wrong kind
 * returns false, zero or empty text instead of throwing, so callers test the kind first when the
 * difference matters. Missing children read as null but still carry their key or index, which lets
 * path name the place where something was expected. On the writing side a setter replaces whatever
 * the node held, and member and append first turn it into the container they need.
 */
#include "engine/scene/json_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace eng {

bool JsonIn::isNull() const { return node_->is_null(); }
bool JsonIn::isBool() const { return node_->is_boolean(); }
bool JsonIn::isNumber() const { return node_->is_number(); }
bool JsonIn::isInteger() const {
  if (node_->is_number_integer()) return true;
  if (!node_->is_number_float()) return false;
  const double d = node_->get<double>();
  // 3.0 equals its truncation and 3.5 does not. Infinity equals its own truncation too, so the
  // finite test is what rejects it.
  return std::isfinite(d) && d == std::trunc(d);
}
bool JsonIn::isString() const { return node_->is_string(); }
bool JsonIn::isArray() const { return node_->is_array(); }
bool JsonIn::isObject() const { return node_->is_object(); }

bool JsonIn::boolean() const { return node_->is_boolean() && node_->get<bool>(); }
double JsonIn::number() const { return node_->is_number() ? node_->get<double>() : 0.0; }

bool JsonIn::fitsInt64() const {
  // The parser stores non-negative integer literals as unsigned and negative ones as signed, and
  // is_number_integer is true for both. The unsigned case therefore has to be tested first, here
  // and in the functions below.
  if (node_->is_number_unsigned())
    return node_->get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (node_->is_number_integer()) return true;
  const double d = number();
  // These are -2^63 and 2^63. The upper bound is excluded because the largest int64, 2^63 - 1, has
  // no exact double and rounds up to 2^63, which would overflow the cast.
  return d >= -9.2233720368547758e18 && d < 9.2233720368547758e18;
}

bool JsonIn::isNegative() const {
  if (node_->is_number_unsigned()) return false;
  if (node_->is_number_integer()) return node_->get<std::int64_t>() < 0;
  return number() < 0;
}

std::int64_t JsonIn::integer() const {
  if (node_->is_number_unsigned()) {
    const auto u = node_->get<std::uint64_t>();
    // 9223372036854775808 is one past the int64 maximum, so it comes back as 9223372036854775807
    // rather than wrapping to a negative number.
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(u);
  }
  if (node_->is_number_integer()) return node_->get<std::int64_t>();
  // A float such as 1e30 takes the limit on its own side of zero, as casting it would be
  // undefined.
  if (!fitsInt64())
    return number() < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(number());
}

std::uint64_t JsonIn::unsignedInteger() const {
  if (node_->is_number_unsigned()) return node_->get<std::uint64_t>();
  // Without this, -1 would wrap to the largest unsigned value.
  if (isNegative()) return 0;
  if (node_->is_number_integer()) return static_cast<std::uint64_t>(node_->get<std::int64_t>());
  const double d = number();
  // The bound is 2^64, the first double too large for the cast.
  return d >= 1.8446744073709552e19 ? std::numeric_limits<std::uint64_t>::max()
                                    : static_cast<std::uint64_t>(d);
}

std::string_view JsonIn::string() const {
  if (!node_->is_string()) return {};
  // The view points into the document and is valid only while that node is alive and unchanged.
  return node_->get_ref<const std::string&>();
}

std::size_t JsonIn::size() const { return node_->is_array() || node_->is_object() ? node_->size() : 0; }

namespace {
// One shared null node stands in for every missing child, so node_ always points at something and
// lookups can be chained without checks.
const Json& nullJson() {
  static const Json j;
  return j;
}
}  // namespace

JsonIn JsonIn::at(std::size_t index) const {
  const Json* n = node_->is_array() && index < node_->size() ? &(*node_)[index] : &nullJson();
  return JsonIn(n, this, {}, index);
}

bool JsonIn::has(std::string_view key) const { return node_->is_object() && node_->contains(key); }

JsonIn JsonIn::member(std::string_view key) const {
  // A found member takes its key from the document, so in this case the caller's `key` may be a
  // temporary.
  if (node_->is_object())
    if (auto it = node_->find(key); it != node_->end()) return JsonIn(&*it, this, it.key(), kNoIndex);
  return JsonIn(&nullJson(), this, key, kNoIndex);  // reads as null; `key` must outlive it
}

void JsonIn::forEachMemberImpl(void* fn, void (*call)(void*, std::string_view, const JsonIn&)) const {
  if (!node_->is_object()) return;
  for (auto it = node_->begin(); it != node_->end(); ++it) {
    // The child exists only for the duration of the call; the callback must not keep it or
    // anything made from it.
    const JsonIn child(&it.value(), this, it.key(), kNoIndex);
    call(fn, it.key(), child);
  }
}

namespace {

// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
void appendEscaped(std::string& out, std::string_view key) {
  // Working one character at a time keeps the added "~" from being escaped again: "a/b~c" becomes
  // "a~1b~0c".
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
}

}  // namespace

std::string JsonIn::path() const {
  std::vector<const JsonIn*> chain;
  // Collects nodes from this one upwards and stops before the root, which has no parent and so
  // adds no segment.
  for (const JsonIn* p = this; p && p->parent_; p = p->parent_) chain.push_back(p);
  std::string out;
  // The chain runs leaf first, so it is read backwards: name, 3, objects gives "/objects/3/name".
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += '/';
    if ((*it)->index_ != kNoIndex)
      out += std::to_string((*it)->index_);
    else
      appendEscaped(out, (*it)->key_);
  }
  return out;
}

std::string JsonIn::describe() const {
  if (node_->is_object()) return "an object";
  if (node_->is_array()) return "a list";
  // The default handler throws on invalid UTF-8; replacing the bad bytes keeps error reporting
  // itself from failing.
  std::string text = node_->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  constexpr std::size_t kMax = 48;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

void JsonOut::null() const { *node_ = nullptr; }
void JsonOut::boolean(bool v) const { *node_ = v; }
void JsonOut::integer(std::int64_t v) const { *node_ = v; }
void JsonOut::unsignedInteger(std::uint64_t v) const { *node_ = v; }
void JsonOut::number(double v) const {
  if (!std::isfinite(v)) v = 0;  // JSON has no infinities; such a value is a bug upstream
  *node_ = v;
}

void JsonOut::floatNumber(float v) const {
  if (!std::isfinite(v)) {
    *node_ = 0.0;
    return;
  }
  // The size limit keeps the cast well inside int64; larger whole values go through the decimal
  // search below.
  if (v == std::trunc(v) && std::fabs(v) < 1e15f) {
    *node_ = static_cast<std::int64_t>(v);  // 1 rather than 1.0: reads back the same
    return;
  }
  *node_ = shortestDecimalOf(v);
}

double shortestDecimalOf(float v) {
  // Not std::to_chars: the web toolchain's library has no floating-point form of it. The
  // correctly rounded decimal of the fewest digits that reads back is the shortest one, and nine
  // significant digits always read back as the same float.
  char buf[32];
  // For 0.1f one digit prints "0.1", which already reads back as the same float, so the loop ends
  // at once.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  // Parsed as a double on purpose: widening the float itself would give 0.10000000149 instead of
  // 0.1.
  return std::strtod(buf, nullptr);
}

void JsonOut::string(std::string_view v) const { *node_ = std::string(v); }
void JsonOut::array() const { *node_ = Json::array(); }
void JsonOut::object() const { *node_ = Json::object(); }

JsonOut JsonOut::member(std::string_view key) const {
  // Any value that is not an object is discarded here, including an array.
  if (!node_->is_object()) *node_ = Json::object();
  // Adds a null member when the key is new and returns the existing one otherwise, so writing a
  // key twice overwrites it in its first position.
  return JsonOut((*node_)[std::string(key)]);
}

JsonOut JsonOut::append() const {
  if (!node_->is_array()) *node_ = Json::array();
  node_->push_back(nullptr);
  return JsonOut(node_->back());
}

}  // namespace eng
