#pragma once
// Copying a template tree into an object that already exists (a scene root the loader made, a
// child it attached), for instances in scene and template files. World::instantiate makes a
// new live object instead; this copy stays wherever the loader builds, with no hook run.
// References inside the copy are remapped into it; those that point elsewhere are kept.
#include <string>

namespace eng {

class SceneObject;

// `dst` takes src's layer, active flag, local placement, components with their field values and
// a copy of every child. Its name stays as it is. Components of unregistered types are left out
// and named in `skipped` (a template from a file has none).
void copyTemplateInto(const SceneObject& src, SceneObject& dst, std::string* skipped = nullptr);

}  // namespace eng
