#pragma once
// JsonIn and JsonOut: the scene files' view of a JSON value, so the registry headers that
// every component .cpp includes need only nlohmann's forward declarations.
//
// JsonIn reads one node of a parsed document and knows its JSON path ("/objects/3/fields/x")
// without building it: each child points at its parent, and the path string is made only when
// an error is reported. A child must not outlive the JsonIn it came from; keep intermediate
// nodes in named variables.
// JsonOut writes into one node of a document under construction (an insertion-ordered JSON,
// so files keep the order they were written in). Writing a member or an element may move its
// siblings: finish one child before starting the next.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::ordered_json;

class JsonIn {
 public:
  explicit JsonIn(const Json& root) : node_(&root) {}

  const Json& node() const { return *node_; }
  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  // A number without fraction: integer literals, and floats like 3.0.
  bool isInteger() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;

  bool boolean() const;
  double number() const;
  // Only after isInteger(); values beyond int64 (large unsigned ones) clamp, see fitsInt64.
  std::int64_t integer() const;
  std::uint64_t unsignedInteger() const;
  bool fitsInt64() const;
  bool isNegative() const;
  std::string_view string() const;

  // Arrays and objects.
  std::size_t size() const;
  JsonIn at(std::size_t index) const;
  // Objects: whether the key is there, and the member (null when it is not).
  bool has(std::string_view key) const;
  JsonIn member(std::string_view key) const;
  // Calls f(key, JsonIn value) for each member in file order.
  template <class F>
  void forEachMember(F&& f) const {
    forEachMemberImpl(
        &f, [](void* fn, std::string_view key, const JsonIn& value) { (*static_cast<F*>(fn))(key, value); });
  }

  // "/objects/3/components/0/fields/openSeconds" (JSON pointer; "" for the document).
  std::string path() const;
  // The value as an error message quotes it: "ten" with quotes, 3.5, true, null, "an object".
  std::string describe() const;

 private:
  JsonIn(const Json* node, const JsonIn* parent, std::string_view key, std::size_t index)
      : node_(node), parent_(parent), key_(key), index_(index) {}
  void forEachMemberImpl(void* fn, void (*call)(void*, std::string_view, const JsonIn&)) const;

  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
  const Json* node_;
  const JsonIn* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = kNoIndex;
};

// The double nearest to the shortest decimal that reads back as the float `v` (0.1f gives 0.1):
// what JsonOut::floatNumber writes. Finite `v` only.
double shortestDecimalOf(float v);

class JsonOut {
 public:
  explicit JsonOut(Json& node) : node_(&node) {}

  Json& node() const { return *node_; }
  void null() const;
  void boolean(bool v) const;
  void integer(std::int64_t v) const;
  void unsignedInteger(std::uint64_t v) const;
  void number(double v) const;
  // The shortest decimal that reads back as the same float (0.1f is written 0.1).
  void floatNumber(float v) const;
  void string(std::string_view v) const;
  // Makes this node an empty array or object (a list with no element is still a list).
  void array() const;
  void object() const;
  JsonOut member(std::string_view key) const;
  JsonOut append() const;

 private:
  Json* node_;
};

}  // namespace eng
