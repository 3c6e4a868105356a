/*
 * Converts references between their JSON form and the Ref fields of loaded objects. While reading,
 * null and template references are stored at once, but a path is only checked for its leading
 * slash and queued in the ReadContext; resolvePendingRefs must run after the file's objects are
 * built, and fills the queued slots. Both routes end in assignRefTarget, which picks the object or
 * one of its components. Writing tries a path inside the written tree before a template name.
 */
#include "engine/scene/ref_json.h"

#include "engine/core/log.h"
#include "engine/scene/read_context.h"
#include "engine/scene/scene_paths.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"

namespace eng {

std::string describeComponentType(const std::type_info& type) {
  if (type == typeid(Transform)) return "Transform";
  if (type == typeid(Component)) return "component";
  if (const TypeInfo* info = TypeRegistry::find(std::type_index(type))) return info->name;
  return "component of the field's type";
}

namespace {

constexpr std::string_view kRefForms = "expected {\"ref\": \"/Path\"}, {\"template\": \"NAME\"} or null";

// Compares the exact registered type of the component, so the name of a base class does not match
// a derived one. Transform is tested by cast, as readRef also accepts that name without asking the
// registry.
bool componentMatches(const Component& c, const std::string& name) {
  if (name == "Transform") return dynamic_cast<const Transform*>(&c) != nullptr;
  const TypeInfo* info = TypeRegistry::find(std::type_index(typeid(c)));
  return info && info->name == name;
}

}  // namespace

// With a name, the first component of that type decides: if the field cannot hold it, the search
// ends with a reason. Without one, components the field cannot hold are skipped and the first
// fitting one wins, so of two candidates the earlier in the list is stored. On failure the slot is
// left untouched.
bool assignRefTarget(SceneObject& object, const std::string& componentName, const RefTarget& target,
                     void* slot, std::string& why) {
  if (target.isObject) {
    target.assign(slot, &object);
    return true;
  }
  for (const auto& c : object.components()) {
    if (!componentName.empty() && !componentMatches(*c, componentName)) continue;
    if (!target.accepts(*c)) {
      if (!componentName.empty()) {
        why = componentName + " on " + object.path() + " is not a " + target.describe();
        return false;
      }
      continue;
    }
    target.assign(slot, c.get());
    return true;
  }
  why =
      "no " + (componentName.empty() ? target.describe() : componentName) + " component on " + object.path();
  return false;
}

bool readRef(const JsonIn& in, void* slot, const RefTarget& target, ReadContext& ctx) {
  if (in.isNull()) {
    target.assign(slot, nullptr);
    return true;
  }
  if (!in.isObject()) return ctx.fail(in, std::string(kRefForms) + ", got " + in.describe());
  const bool isRef = in.has("ref");
  const bool isTemplate = in.has("template");
  // Equal flags mean both keys or neither, and each case is refused.
  if (isRef == isTemplate) return ctx.fail(in, std::string(kRefForms) + ", got " + in.describe());
  // Each unknown key gets its own problem line before the read gives up.
  bool ok = true;
  in.forEachMember([&](std::string_view key, const JsonIn&) {
    if (key != "ref" && key != "template" && key != "component")
      ok = ctx.fail(in, "unknown key \"" + std::string(key) + "\" in a reference");
  });
  if (!ok) return false;

  std::string component;
  if (in.has("component")) {
    const JsonIn c = in.member("component");
    if (!c.isString()) return ctx.fail(c, "expected a component type name, got " + c.describe());
    component = std::string(c.string());
    if (target.isObject) return ctx.fail(c, "this field holds an object; a component cannot be named here");
    if (component != "Transform") {
      const TypeInfo* info = TypeRegistry::find(component);
      if (!info || !info->isComponent()) return ctx.fail(c, "unknown component type \"" + component + "\"");
    }
  } else if (target.anyComponent) {
    return ctx.fail(in, "this field holds any component: name its type with \"component\"");
  }

  if (isRef) {
    const JsonIn p = in.member("ref");
    if (!p.isString() || p.string().empty() || p.string().front() != '/')
      return ctx.fail(p, "expected a path from the root like \"/Root/Child\", got " + p.describe());
    // The queue keeps the address of `target`, so it must live until the references are resolved;
    // refTargetOf hands out function statics, which do.
    ctx.deferRef(PendingRef{std::string(p.string()), std::move(component), in.path(), &target, slot});
    return true;
  }
  const JsonIn t = in.member("template");
  if (!t.isString()) return ctx.fail(t, "expected a template name, got " + t.describe());
  if (!ctx.templates()) return ctx.fail(t, "templates cannot be used here");
  SceneObject* root = ctx.templates()->acquire(t.string(), ctx, t);
  if (!root) return false;
  std::string why;
  if (!assignRefTarget(*root, component, target, slot, why))
    return ctx.fail(t, "template \"" + std::string(t.string()) + "\": " + why);
  return true;
}

void writeRef(const Object* target, JsonOut out, WriteContext& ctx) {
  if (!target) {
    out.null();
    return;
  }
  const auto* object = dynamic_cast<const SceneObject*>(target);
  const auto* component = dynamic_cast<const Component*>(target);
  // A component is located through its owner, so the path and template lookups below serve both
  // kinds.
  if (component) object = &component->sceneObject();
  if (!object) {
    out.null();
    return;
  }
  std::string componentName;
  if (component) {
    if (dynamic_cast<const Transform*>(component)) {
      componentName = "Transform";
    } else if (const TypeInfo* info = TypeRegistry::find(std::type_index(typeid(*component)))) {
      componentName = info->name;
    } else {
      ctx.problem("a reference to an unregistered component on " + object->path());
      out.null();
      return;
    }
  }
  // Inside the written tree first: a template that points at its own root writes a path, not
  // its own name (which would read back as a cycle).
  if (auto path = ctx.pathOf(*object)) {
    out.member("ref").string(*path);
  } else if (auto name = ctx.templateNameOf(*object)) {
    out.member("template").string(*name);
  } else {
    ctx.problem("a reference to " + object->path() + ", outside what is written");
    out.null();
    return;
  }
  // A component of registered type Gun on /Root/Child ends as {"ref": "/Root/Child", "component":
  // "Gun"}; a plain object gets no second key.
  if (!componentName.empty()) out.member("component").string(componentName);
}

void resolvePendingRefs(ReadContext& ctx, const std::vector<SceneObject*>& roots) {
  // A dangling reference does not stop the loop, so one pass reports them all. Emptying the list
  // at the end keeps a second call from storing or reporting again.
  for (const PendingRef& p : ctx.pendingRefs()) {
    std::string why;
    SceneObject* object = findUniquePath(roots, p.path, why);
    if (!object) {
      ctx.failAt(p.where, "dangling reference: " + why);
      continue;
    }
    if (!assignRefTarget(*object, p.component, *p.target, p.slot, why))
      ctx.failAt(p.where, "dangling reference: " + why);
  }
  ctx.pendingRefs().clear();
}

}  // namespace eng
