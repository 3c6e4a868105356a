/*
 * Walks slash-separated names down the object tree, one level per name, and gives up at the first
 * step that has no match or several. Both entry points check how the path begins and then share
 * walk; the path covered so far is carried along only to word the reason in `why`.
 */
#include "engine/scene/scene_paths.h"

#include "engine/core/scene_object.h"

namespace eng {
namespace {

// The one element of `list` called `name`, or nullptr with why.
template <class List, class Get>
SceneObject* pickOne(const List& list, Get get, std::string_view name, std::string_view soFar,
                     std::string& why) {
  SceneObject* found = nullptr;
  int count = 0;
  // Runs on past the first match so the reason can say how many share the name.
  for (const auto& item : list) {
    SceneObject* o = get(item);
    if (o->name() == name) {
      if (!found) found = o;
      ++count;
    }
  }
  if (count == 1) return found;
  std::string at = std::string(soFar) + "/" + std::string(name);
  why = count == 0 ? "no object at " + at
                   : std::to_string(count) + " objects at " + at + " (rename them apart)";
  return nullptr;
}

// From "." with "Gun/Muzzle", `soFar` becomes "./Gun"; if Muzzle is missing the reason reads "no
// object at ./Gun/Muzzle". An empty `rest` returns `cur` itself.
SceneObject* walk(SceneObject* cur, std::string_view rest, std::string soFar, std::string& why) {
  while (cur && !rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (part.empty()) {
      why = "empty name in path";
      return nullptr;
    }
    cur = pickOne(
        cur->children(), [](const auto& p) { return p.get(); }, part, soFar, why);
    soFar += "/";
    soFar += part;
  }
  return cur;
}

}  // namespace

SceneObject* findUniquePath(const std::vector<SceneObject*>& roots, std::string_view path, std::string& why) {
  if (path.empty() || path.front() != '/') {
    why = "a path starts at the root, like \"/Root/Child\"";
    return nullptr;
  }
  path.remove_prefix(1);
  // "/Root/A/B" is split into "Root", matched among the roots, and "A/B", left to walk.
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  if (first.empty()) {
    why = "empty name in path";
    return nullptr;
  }
  SceneObject* root = pickOne(
      roots, [](SceneObject* o) { return o; }, first, "", why);
  if (!root) return nullptr;
  if (slash == std::string_view::npos) return root;
  return walk(root, path.substr(slash + 1), "/" + std::string(first), why);
}

SceneObject* findUniqueBelow(SceneObject& from, std::string_view path, std::string& why) {
  if (!path.empty() && path.front() == '/') {
    why = "a path inside an instance is relative to it, like \"Gun/Muzzle\"";
    return nullptr;
  }
  return walk(&from, path, ".", why);
}

// A slash inside a name would be taken as a step between two objects.
bool objectNameUsable(std::string_view name) { return name.find('/') == std::string_view::npos; }

}  // namespace eng
