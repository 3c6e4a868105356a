/*
 * Builds scene objects from JSON in two steps: readHead settles the name and finds the template,
 * since an object is created with its name, and fill then applies the other keys. fill recurses
 * through readChildren, which repeats both steps for each child. Mistakes go to ctx_, and reading
 * continues with the next key or element where it can, so one pass can report many of them and
 * success has to be judged from the context. Within fill the order matters: template copy, own
 * values, overrides, then added components and children.
 */
#include "engine/scene/object_reader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/scene.h"
#include "engine/scene/read_context.h"
#include "engine/scene/scene_paths.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/template_copy.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

// Every key of `in` must be one of `allowed`: a misspelt key would otherwise be ignored.
bool onlyKeys(const JsonIn& in, std::initializer_list<std::string_view> allowed, const char* what,
              ReadContext& ctx) {
  bool ok = true;
  in.forEachMember([&](std::string_view key, const JsonIn& value) {
    // The return leaves only the lambda, so the walk goes on to the next member.
    for (std::string_view a : allowed)
      if (a == key) return;
    // fail yields false, which marks the whole object, while later unknown keys are still
    // reported. Passing `value` makes the reported path end in the misspelt key.
    ok = ctx.fail(value, "unknown key \"" + std::string(key) + "\" in " + what);
  });
  return ok;
}

// Counts objects, not links: a root has depth 1.
int depthOf(const SceneObject& o) {
  int d = 1;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// Counts objects as well, so an object without children has height 1.
int heightOf(const SceneObject& o) {
  int h = 0;
  for (const auto& c : o.children()) h = std::max(h, heightOf(*c));
  return h + 1;
}

}  // namespace

void ObjectReader::readRoots(const JsonIn& list, Scene& scene) {
  if (!list.isArray()) {
    ctx_.fail(list, "expected a list of objects, got " + list.describe());
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonIn item = list.at(i);
    const Head head = readHead(item, "Object");
    // An element that is not an object has been reported by readHead and creates nothing; the rest
    // of the list is still read.
    if (!head.ok) continue;
    fill(item, head, scene.createObject(head.name), 0);
  }
}

std::unique_ptr<SceneObject> ObjectReader::readDetached(const JsonIn& in, std::string_view defaultName) {
  const Head head = readHead(in, defaultName);
  if (!head.ok) return nullptr;
  auto root = std::make_unique<SceneObject>(head.name);
  // Mistakes further down still leave a root to return, so a non-null result does not mean that
  // the input was valid.
  fill(in, head, *root, 0);
  return root;
}

ObjectReader::Head ObjectReader::readHead(const JsonIn& in, std::string_view defaultName) {
  Head head;
  if (!in.isObject()) {
    ctx_.fail(in, "expected an object, got " + in.describe());
    return head;
  }
  // Set before the template is looked up: an instance whose template fails still becomes an
  // object, and its other keys still get checked.
  head.ok = true;
  if (in.has("instance")) {
    // Stays true when no template is found, which lets fill tell a failed instance from a plain
    // object.
    head.isInstance = true;
    const JsonIn t = in.member("instance");
    if (!t.isString()) {
      ctx_.fail(t, "expected a template name, got " + t.describe());
    } else if (!ctx_.templates()) {
      ctx_.fail(t, "templates cannot be used here");
    } else {
      head.templateName = std::string(t.string());
      head.source = ctx_.templates()->acquire(head.templateName, ctx_, t);
    }
  }
  // An instance without a usable "name" is called after its template's root; other objects take
  // the default.
  head.name = head.source ? head.source->name() : std::string(defaultName);
  if (in.has("name")) {
    const JsonIn n = in.member("name");
    // A rejected name leaves the fallback in place. The slash is reserved because override paths
    // such as "Gun/Muzzle" use it as separator.
    if (!n.isString())
      ctx_.fail(n, "expected text, got " + n.describe());
    else if (!objectNameUsable(n.string()))
      ctx_.fail(n, "an object name cannot contain '/', got " + n.describe());
    else
      head.name = std::string(n.string());
  }
  return head;
}

void ObjectReader::fill(const JsonIn& in, const Head& head, SceneObject& object, int parentLayer) {
  // The limit is on the objects built, copies of templates included, so a tree that loads is
  // also one that loads again from its written (expanded) form.
  const int depth = depthOf(object);
  // Returning here also ends the recursion, since children are read only further down.
  if (depth > ReadContext::kMaxDepth) {
    ctx_.fail(in, "objects nested deeper than " + std::to_string(ReadContext::kMaxDepth) + " levels");
    return;
  }
  // The template's root merges into `object`, so that level must not be counted twice: at depth 3,
  // a template of height 4 reaches level 3 - 1 + 4 = 6.
  if (head.source && depth - 1 + heightOf(*head.source) > ReadContext::kMaxDepth) {
    ctx_.fail(in.member("instance"), "with template \"" + head.templateName +
                                         "\" here, objects nest deeper than " +
                                         std::to_string(ReadContext::kMaxDepth) + " levels");
    return;
  }
  // The list for plain objects includes "overrides" so that the check below can report it with a
  // more exact message than "unknown key".
  if (head.isInstance)
    onlyKeys(in, {"instance", "name", "active", "layer", "transform", "components", "overrides", "children"},
             "an instance", ctx_);
  else
    onlyKeys(in, {"name", "active", "layer", "transform", "components", "children", "overrides"}, "an object",
             ctx_);

  // The copy comes first because the keys below change it. parentLayer is used only when nothing
  // was copied, which includes an instance whose template failed.
  if (head.source)
    copyTemplateInto(*head.source, object);
  else
    object.layer(parentLayer);  // children default to their parent's layer, as createChild does

  if (in.has("active")) {
    const JsonIn a = in.member("active");
    if (!a.isBool())
      ctx_.fail(a, "expected true or false, got " + a.describe());
    else
      object.setActive(a.boolean());
  }
  if (in.has("layer")) {
    int layer = 0;
    if (readLayer(in.member("layer"), layer)) object.layer(layer);
  }
  if (in.has("transform")) readTransform(in.member("transform"), object.transform());
  // Overrides before the instance's own components and children: they address what the
  // template gave, and what they change holds no reference still waiting to be resolved.
  if (in.has("overrides")) {
    const JsonIn o = in.member("overrides");
    // An instance without a source has already been reported, and its overrides have nothing to
    // address, so they are passed over without a second message.
    if (!head.isInstance)
      ctx_.fail(o, "only an instance has overrides");
    else if (head.source)
      readOverrides(o, object, head.templateName);
  }
  if (in.has("components")) readComponents(in.member("components"), object);
  // The object's layer is settled by now, so children start from the value given in the file and
  // not from the earlier default.
  if (in.has("children")) readChildren(in.member("children"), object);
}

void ObjectReader::readChildren(const JsonIn& list, SceneObject& parent) {
  if (!list.isArray()) {
    ctx_.fail(list, "expected a list of objects, got " + list.describe());
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonIn item = list.at(i);
    const Head head = readHead(item, "Object");
    if (!head.ok) continue;
    // The child is attached before it is filled because depthOf follows parent links; a detached
    // child would count as depth 1 and nested trees would escape the limit.
    SceneObject& child = parent.attachDetachedChild(std::make_unique<SceneObject>(head.name));
    fill(item, head, child, parent.layer());
  }
}

void ObjectReader::readComponents(const JsonIn& list, SceneObject& object) {
  if (!list.isArray()) {
    ctx_.fail(list, "expected a list of components, got " + list.describe());
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonIn item = list.at(i);
    if (!item.isObject()) {
      ctx_.fail(item, "expected a component {\"type\", \"enabled\", \"fields\"}, got " + item.describe());
      continue;
    }
    // The result is ignored: an unknown key is reported, but the entry is still read.
    onlyKeys(item, {"type", "enabled", "fields"}, "a component", ctx_);
    if (!item.has("type")) {
      ctx_.fail(item, "a component needs \"type\"");
      continue;
    }
    const JsonIn type = item.member("type");
    if (!type.isString()) {
      ctx_.fail(type, "expected a component type name, got " + type.describe());
      continue;
    }
    if (type.string() == "Transform") {
      ctx_.fail(type, "an object's transform is its \"transform\" key, not a component entry");
      continue;
    }
    const TypeInfo* info = TypeRegistry::find(type.string());
    // A registered type that is not a component is refused as well, as create and fromComponent
    // are used on it next.
    if (!info || !info->isComponent()) {
      ctx_.fail(type, "unknown component type \"" + std::string(type.string()) + "\"");
      continue;
    }
    std::unique_ptr<Component> c = info->create();
    if (item.has("enabled")) {
      const JsonIn e = item.member("enabled");
      if (!e.isBool())
        ctx_.fail(e, "expected true or false, got " + e.describe());
      else
        c->enabled(e.boolean());
    }
    // Fields are read before the component is placed; it keeps its address when adopted, so
    // the references waiting inside it stay valid.
    if (item.has("fields")) info->readFields(item.member("fields"), info->fromComponent(c.get()), ctx_);
    // Adopted even when a field failed to read; the failure is recorded in ctx_. Components are
    // added in list order, which is the order that an override's "index" counts in.
    object.adoptComponent(std::move(c));
  }
}

void ObjectReader::readTransform(const JsonIn& in, Transform& t) {
  if (!in.isObject()) {
    ctx_.fail(in, "expected {\"position\", \"rotation\", \"scale\"}, got " + in.describe());
    return;
  }
  onlyKeys(in, {"position", "rotation", "scale"}, "a transform", ctx_);
  // Each part is applied only if it is present and converts, so an instance that gives just
  // "position" keeps its template's rotation and scale.
  glm::vec3 v(0);
  if (in.has("position") && FieldTraits<glm::vec3>::fromJson(in.member("position"), v, ctx_))
    t.localPosition(v);
  glm::quat q(1, 0, 0, 0);
  if (in.has("rotation") && FieldTraits<glm::quat>::fromJson(in.member("rotation"), q, ctx_))
    t.localRotation(q);
  if (in.has("scale") && FieldTraits<glm::vec3>::fromJson(in.member("scale"), v, ctx_)) t.localScale(v);
}

bool ObjectReader::readLayer(const JsonIn& in, int& layer) {
  std::int64_t v = 0;
  // `layer` is written only on success, and both callers then leave the object's current layer
  // alone on failure.
  if (!fieldjson::readSigned(in, 0, 31, v, ctx_)) return false;
  layer = static_cast<int>(v);
  return true;
}

void ObjectReader::readOverrides(const JsonIn& list, SceneObject& instance, const std::string& templateName) {
  if (!list.isArray()) {
    ctx_.fail(list, "expected a list of overrides, got " + list.describe());
    return;
  }
  // Entries apply in list order. For "active", "layer", "transform" and "enabled" a later entry
  // wins, whereas a repeated field is refused in readOverride.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonIn entry = list.at(i);
    readOverride(entry, instance, templateName);
  }
}

void ObjectReader::readOverride(const JsonIn& entry, SceneObject& instance, const std::string& templateName) {
  if (!entry.isObject()) {
    ctx_.fail(entry,
              "expected an override {\"path\", \"component\", \"fields\", ...}, got " + entry.describe());
    return;
  }
  onlyKeys(entry, {"path", "active", "layer", "transform", "component", "index", "enabled", "fields"},
           "an override", ctx_);
  // Without a "path" the override addresses the root of the instance.
  SceneObject* target = &instance;
  if (entry.has("path")) {
    const JsonIn p = entry.member("path");
    std::string why;
    if (!p.isString()) {
      ctx_.fail(p, "expected a path inside the instance like \"Gun/Muzzle\", got " + p.describe());
      return;
    }
    target = findUniqueBelow(instance, p.string(), why);
    // The whole entry is dropped, because falling back to the root would change the wrong object.
    if (!target) {
      ctx_.fail(p, why + " in template \"" + templateName + "\"");
      return;
    }
  }
  if (entry.has("active")) {
    const JsonIn a = entry.member("active");
    if (!a.isBool())
      ctx_.fail(a, "expected true or false, got " + a.describe());
    else
      target->setActive(a.boolean());
  }
  if (entry.has("layer")) {
    int layer = 0;
    if (readLayer(entry.member("layer"), layer)) target->layer(layer);
  }
  if (entry.has("transform")) readTransform(entry.member("transform"), target->transform());

  // An entry may change only the object itself, in which case it ends here. Keys that need a
  // component are each reported, as there is nothing to apply them to.
  if (!entry.has("component")) {
    for (const char* key : {"index", "enabled", "fields"})
      if (entry.has(key)) ctx_.fail(entry.member(key), std::string("\"") + key + "\" needs \"component\"");
    return;
  }
  const JsonIn type = entry.member("component");
  // A value that is not a string gives a null info and shares the message for unknown types;
  // describe then shows what was found.
  const TypeInfo* info = type.isString() ? TypeRegistry::find(type.string()) : nullptr;
  if (!info || !info->isComponent()) {
    ctx_.fail(type, "unknown component type " + type.describe());
    return;
  }
  // The index counts only components of the named type and defaults to the first of them.
  std::uint64_t index = 0;
  if (entry.has("index") && !fieldjson::readUnsigned(entry.member("index"), 1000, index, ctx_)) return;
  Component* found = nullptr;
  std::size_t seen = 0;
  // The && advances `seen` only on a type match. With components A, B, A and index 1, the first A
  // compares 0 and moves on, B is skipped, and the second A compares 1 and is taken. The dynamic
  // type must match exactly, so a derived component does not count as its base.
  for (const auto& c : target->components())
    if (TypeRegistry::find(std::type_index(typeid(*c))) == info && seen++ == index) {
      found = c.get();
      break;
    }
  if (!found) {
    ctx_.fail(type, "no " + info->name + (index == 0 ? "" : " with index " + std::to_string(index)) + " on " +
                        (target == &instance ? std::string("the instance root") : target->name()) +
                        " of template \"" + templateName + "\"");
    return;
  }
  if (entry.has("enabled")) {
    const JsonIn e = entry.member("enabled");
    if (!e.isBool())
      ctx_.fail(e, "expected true or false, got " + e.describe());
    else
      found->enabled(e.boolean());
  }
  if (!entry.has("fields")) return;
  // A field set twice would be read twice, and a list read again drops the elements whose
  // references are still waiting to be resolved; one override per field keeps it simple.
  const JsonIn fields = entry.member("fields");
  bool fresh = true;
  // emplace reports whether the pair of component and field is new. The set belongs to the reader,
  // so repeats are caught across separate entries, even when they reach the component by different
  // paths.
  fields.forEachMember([&](std::string_view key, const JsonIn& value) {
    if (!overridden_.emplace(found, std::string(key)).second)
      fresh = ctx_.fail(value, "field \"" + std::string(key) + "\" of " + info->name +
                                   " is already set by an earlier override");
  });
  // One repeated field holds back all fields of this entry: if "speed" was already set, an entry
  // with "speed" and "range" reads neither. Its other keys have been applied by then.
  if (fresh) info->readFields(fields, info->fromComponent(found), ctx_);
}

}  // namespace eng
