#pragma once
// ObjectReader: builds scene objects from the object form shared by scene and template files:
//   {"name", "active", "layer", "transform": {"position", "rotation", "scale"},
//    "components": [{"type", "enabled", "fields": {...}}], "children": [...]}
// and instances of templates:
//   {"instance": "NAME", ...the keys above..., "overrides": [{"path", "component", "fields", ...}]}
// An instance starts as a copy of the template; its own keys then change the copy (the
// transform's parts replace the template's, "components" and "children" are added after the
// template's, "overrides" set values on objects and components inside the copy; they apply
// before the instance's own components and children, and each field is overridden once).
// Objects are built detached or in a scene that is not live: no hook runs while reading.
// References are left pending in the ReadContext until the whole file is built.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/json_value.h"

namespace eng {

class ReadContext;
class Scene;
class SceneObject;
class Transform;

class ObjectReader {
 public:
  explicit ObjectReader(ReadContext& ctx) : ctx_(ctx) {}

  // One new root of `scene` for each element of the list.
  void readRoots(const JsonIn& list, Scene& scene);
  // A detached tree (a template file's root); null when `in` is not an object at all.
  std::unique_ptr<SceneObject> readDetached(const JsonIn& in, std::string_view defaultName);

 private:
  struct Head {
    std::string name;
    const SceneObject* source = nullptr;  // the template of an instance, when it loaded
    std::string templateName;
    bool isInstance = false;
    bool ok = false;
  };
  Head readHead(const JsonIn& in, std::string_view defaultName);
  void fill(const JsonIn& in, const Head& head, SceneObject& object, int parentLayer);
  void readChildren(const JsonIn& list, SceneObject& parent);
  void readComponents(const JsonIn& list, SceneObject& object);
  void readTransform(const JsonIn& in, Transform& t);
  void readOverrides(const JsonIn& list, SceneObject& instance, const std::string& templateName);
  void readOverride(const JsonIn& entry, SceneObject& instance, const std::string& templateName);
  bool readLayer(const JsonIn& in, int& layer);

  ReadContext& ctx_;
  std::set<std::pair<const void*, std::string>> overridden_;  // (component, field) set by overrides
};

}  // namespace eng
