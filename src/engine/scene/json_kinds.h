#pragma once
// Value kinds whose JSON form belongs to another subsystem: asset handles such as clips,
// meshes, textures and sprites ({"clip": "Sound/Fire"}, {"mesh": ...}). The subsystem that
// owns the handle type registers its reader and writer once at start-up (a FARSHOT_REGISTER
// block), and every registered field of that type then loads and saves through them.
//   eng::registerJsonKind<AudioClipPtr>("clip", readClip, writeClip);
// A reader reports its problems through ReadContext::fail and returns false; it must accept
// null as "no asset". See docs/scene-files.md for the contract.
#include <string>
#include <typeindex>

#include "engine/scene/json_value.h"

namespace eng {

class ReadContext;
class WriteContext;

struct JsonKind {
  std::string name;  // the key of its JSON form ("clip"), for messages
  bool (*read)(const JsonIn& in, void* value, ReadContext& ctx) = nullptr;
  void (*write)(const void* value, JsonOut out, WriteContext& ctx) = nullptr;
};

namespace jsonkinds {
void add(std::type_index type, JsonKind kind);
const JsonKind* find(std::type_index type);
}  // namespace jsonkinds

template <class T>
using JsonReadFn = bool (*)(const JsonIn& in, T& value, ReadContext& ctx);
template <class T>
using JsonWriteFn = void (*)(const T& value, JsonOut out, WriteContext& ctx);

namespace jsonkinds {
template <class T>
struct Slot {
  static inline JsonReadFn<T> read = nullptr;
  static inline JsonWriteFn<T> write = nullptr;
};
}  // namespace jsonkinds

// Registering again replaces the reader and writer. Pass functions or captureless lambdas.
template <class T>
void registerJsonKind(std::string name, JsonReadFn<T> read, JsonWriteFn<T> write) {
  using Slot = jsonkinds::Slot<T>;
  Slot::read = read;
  Slot::write = write;
  JsonKind kind;
  kind.name = std::move(name);
  kind.read = [](const JsonIn& in, void* v, ReadContext& ctx) {
    return Slot::read(in, *static_cast<T*>(v), ctx);
  };
  kind.write = [](const void* v, JsonOut out, WriteContext& ctx) {
    Slot::write(*static_cast<const T*>(v), out, ctx);
  };
  jsonkinds::add(typeid(T), std::move(kind));
}

}  // namespace eng
