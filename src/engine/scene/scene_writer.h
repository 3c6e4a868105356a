#pragma once
// Writing scenes and templates back to their file form, so a saved file loads into the same
// objects and field values. Instances are written expanded (every object and component of the
// copy), since a loaded scene no longer knows which template an object came from. References
// to a cached template's root are written as {"template": NAME}; references to objects outside
// what is written become null with an error line logged.
#include <string>

namespace eng {

class Scene;
class SceneObject;
class TemplateCache;

// {"objects": [...]} for a scene file.
std::string writeSceneJson(const Scene& scene);
std::string writeSceneJson(const Scene& scene, const TemplateCache& templates);
// One object tree in the object form, as a template file holds it.
std::string writeObjectJson(const SceneObject& root);
std::string writeObjectJson(const SceneObject& root, const TemplateCache& templates);

}  // namespace eng
