#pragma once
// WriteContext: what a field writer needs to turn a reference back into file form. The
// writer makes one per file: the roots of the tree being written (a scene's roots, or one
// template root) give paths, and the template cache gives the names of template roots.
// A value that cannot be written faithfully (a reference to an object outside the tree) is
// written as null and logged, since writing runs from tools and tests, not from a frame.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class TemplateCache;

class WriteContext {
 public:
  WriteContext(std::vector<const SceneObject*> roots, const TemplateCache* templates)
      : roots_(std::move(roots)), templates_(templates) {}

  // "/Root/Child" when the object is inside the tree being written, and the path leads back to
  // it (no earlier sibling of the same name hides it).
  std::optional<std::string> pathOf(const SceneObject& object) const;
  // The template's name when `object` is the root of a cached template.
  std::optional<std::string> templateNameOf(const SceneObject& object) const;
  // Logs one error line for a value written as null.
  void problem(const std::string& what) const;

 private:
  std::vector<const SceneObject*> roots_;
  const TemplateCache* templates_;
};

}  // namespace eng
