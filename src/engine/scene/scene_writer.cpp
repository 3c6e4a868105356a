/*
 * Turns live objects into scene JSON and lays the document out as text. A WriteContext holding the
 * roots being written is made first, because a reference may point at an object written later;
 * writeObject then fills the document depth first, and reference fields ask the context for a path
 * or template name. A reference that cannot be expressed is logged and written as null, and a
 * component of unregistered type is logged and left out.
 */
#include "engine/scene/scene_writer.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_paths.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"

namespace eng {

// Only objects whose topmost parent is one of the written roots get a path. The path is then
// looked up with the same function the reader uses, so an object with a same-named sibling, whose
// path would be ambiguous on loading, is reported here instead.
std::optional<std::string> WriteContext::pathOf(const SceneObject& object) const {
  const SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  bool inside = false;
  for (const SceneObject* r : roots_) inside = inside || r == root;
  if (!inside) return std::nullopt;
  std::string path = object.path();
  std::vector<SceneObject*> roots;
  for (const SceneObject* r : roots_) roots.push_back(const_cast<SceneObject*>(r));
  std::string why;
  if (findUniquePath(roots, path, why) != &object) {
    problem("the path " + path + " does not lead back to its object (" + why + ")");
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> WriteContext::templateNameOf(const SceneObject& object) const {
  return templates_ ? templates_->nameOf(object) : std::nullopt;
}

void WriteContext::problem(const std::string& what) const {
  log::error("writing a scene file: ", what, "; written as null");
}

namespace {

void writeObject(const SceneObject& o, JsonOut out, WriteContext& ctx) {
  out.member("name").string(o.name());
  out.member("active").boolean(o.activeSelf());
  out.member("layer").integer(o.layer());
  JsonOut t = out.member("transform");
  FieldTraits<glm::vec3>::toJson(o.transform().localPosition(), t.member("position"), ctx);
  FieldTraits<glm::quat>::toJson(o.transform().localRotation(), t.member("rotation"), ctx);
  FieldTraits<glm::vec3>::toJson(o.transform().localScale(), t.member("scale"), ctx);
  // Index 0 is taken to be the Transform, already written above as "transform"; an object with
  // nothing else gets no "components" key.
  if (o.components().size() > 1) {
    JsonOut list = out.member("components");
    list.array();
    for (std::size_t i = 1; i < o.components().size(); ++i) {
      const Component& c = *o.components()[i];
      const TypeInfo* info = TypeRegistry::find(std::type_index(typeid(c)));
      // Tested before list.append(), so a component left out leaves no empty entry.
      if (!info || !info->isComponent()) {
        log::error("writing a scene file: ", o.path(), " has a component of unregistered type ",
                   typeid(c).name(), "; left out");
        continue;
      }
      JsonOut entry = list.append();
      entry.member("type").string(info->name);
      entry.member("enabled").boolean(c.enabled());
      info->writeFields(info->fromComponent(const_cast<Component*>(&c)), entry.member("fields"), ctx);
    }
  }
  if (!o.children().empty()) {
    JsonOut list = out.member("children");
    list.array();
    for (const auto& child : o.children()) writeObject(*child, list.append(), ctx);
  }
}

bool isScalar(const Json& j) { return !j.is_array() && !j.is_object(); }

// Two-space indentation, one member per line, but short lists of plain values on one line
// ([x, y, z], colours), so a saved scene reads like a hand-written one.
void format(const Json& j, int indent, std::string& out) {
  // Replaces invalid UTF-8 in a name or text instead of throwing, which is the library's default.
  auto dump = [](const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); };
  // Members sit two spaces deeper than the value's own indent, the closing bracket at the indent
  // itself.
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      out += pad + dump(Json(it.key())) + ": ";
      format(it.value(), indent + 2, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
  } else if (j.is_array()) {
    // Three coordinates stay on one line as [x, y, z]; nine numbers, or a list holding an object,
    // are broken up. An empty list counts as flat and gives [].
    bool flat = j.size() <= 8;
    for (const auto& e : j) flat = flat && isScalar(e);
    if (flat) {
      out += "[";
      for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + dump(j[i]);
      out += "]";
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (i) out += ",\n";
      out += pad;
      format(j[i], indent + 2, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
  } else {
    out += dump(j);
  }
}

std::string toText(const Json& doc) {
  std::string out;
  format(doc, 0, out);
  out += "\n";
  return out;
}

}  // namespace

std::string writeSceneJson(const Scene& scene, const TemplateCache& templates) {
  std::vector<const SceneObject*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  WriteContext ctx(roots, &templates);
  Json doc = Json::object();
  JsonOut list = JsonOut(doc).member("objects");
  list.array();
  for (const SceneObject* r : roots) writeObject(*r, list.append(), ctx);
  return toText(doc);
}

std::string writeSceneJson(const Scene& scene) { return writeSceneJson(scene, TemplateCache::global()); }

// `root` must have no parent for references within it to become paths, since pathOf climbs to the
// topmost object and compares that with `root`.
std::string writeObjectJson(const SceneObject& root, const TemplateCache& templates) {
  WriteContext ctx({&root}, &templates);
  Json doc = Json::object();
  writeObject(root, JsonOut(doc), ctx);
  return toText(doc);
}

std::string writeObjectJson(const SceneObject& root) {
  return writeObjectJson(root, TemplateCache::global());
}

}  // namespace eng
