#pragma once
// File form of references (Ref<SceneObject>, Ref<Transform>, Ref<SomeComponent>,
// Ref<Component> for any component):
//   {"ref": "/Root/Child"}                          the object at that path
//   {"ref": "/Root/Child", "component": "Type"}     a component on it
//   {"template": "NAME"} (+ "component")            the root of a cached template
//   null                                            no reference
// Paths are resolved once the whole file is built (a reference may point forward), against
// the scene's roots or the template's own root. A path that names no object, or more than one
// (siblings of the same name), is a dangling reference and rejects the file.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/scene/json_value.h"

namespace eng {

class ReadContext;
class WriteContext;
struct PendingRef;

// What a Ref field accepts, without its template parameter.
struct RefTarget {
  bool isObject = false;      // Ref<SceneObject>
  bool anyComponent = false;  // Ref<Component>: the file must name the type
  bool (*accepts)(const Component&) = nullptr;
  // Stores target (a SceneObject* or a Component*, as isObject says; null clears) into the Ref.
  void (*assign)(void* slot, Object* target) = nullptr;
  // "ShootingTarget", "Transform", "object": what the field wants, for messages.
  std::string (*describe)() = nullptr;
};

std::string describeComponentType(const std::type_info& type);

template <class T>
const RefTarget& refTargetOf() {
  static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                "a Ref field in a scene file points at a SceneObject or a Component type");
  static const RefTarget target = [] {
    RefTarget t;
    t.isObject = std::is_same_v<T, SceneObject>;
    t.anyComponent = std::is_same_v<T, Component>;
    if constexpr (std::is_same_v<T, SceneObject>) {
      t.accepts = [](const Component&) { return false; };
      t.assign = [](void* slot, Object* o) {
        *static_cast<Ref<T>*>(slot) = Ref<T>(static_cast<SceneObject*>(o));
      };
      t.describe = [] { return std::string("object"); };
    } else {
      if constexpr (std::is_same_v<T, Component>)
        t.accepts = [](const Component&) { return true; };
      else
        t.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      t.assign = [](void* slot, Object* o) {
        *static_cast<Ref<T>*>(slot) = Ref<T>(o ? dynamic_cast<T*>(static_cast<Component*>(o)) : nullptr);
      };
      t.describe = [] { return describeComponentType(typeid(T)); };
    }
    return t;
  }();
  return target;
}

bool readRef(const JsonIn& in, void* slot, const RefTarget& target, ReadContext& ctx);
// `target` is a SceneObject, a Component, or null.
void writeRef(const Object* target, JsonOut out, WriteContext& ctx);

// Resolves every reference the file deferred, against the file's roots (a scene's roots, or
// the one root of a template); each one that names no single object is a problem.
void resolvePendingRefs(ReadContext& ctx, const std::vector<SceneObject*>& roots);

// Stores into the slot the object, or the component on it that the reference asks for.
bool assignRefTarget(SceneObject& object, const std::string& componentName, const RefTarget& target,
                     void* slot, std::string& why);

}  // namespace eng
