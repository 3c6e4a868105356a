#pragma once
// Strict object paths for scene files. A reference must name exactly one object, so unlike
// Scene::find (first match wins) a step that matches two siblings of the same name is an
// error: the file would otherwise point at whichever came first, silently.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

// "/Root/Child/Leaf" among `roots` (the first name picks the root). nullptr with a reason.
SceneObject* findUniquePath(const std::vector<SceneObject*>& roots, std::string_view path, std::string& why);
// "Child/Leaf" below `from`; "" is `from` itself.
SceneObject* findUniqueBelow(SceneObject& from, std::string_view path, std::string& why);
// Object names that paths cannot express are refused when read.
bool objectNameUsable(std::string_view name);

}  // namespace eng
