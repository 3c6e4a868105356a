/*
 * Searches the descendants of a transform by exact name, finishing one parent's direct children
 * before recursing; the starting transform's own name is never compared.
 */
#include "kit/transform_extension.h"

#include "engine/core/scene_object.h"

namespace farshot {

eng::Transform* TransformExtension::FindChildByRecursive(const eng::Transform* aParent,
                                                         std::string_view aName) {
  if (!aParent) return nullptr;
  const std::size_t n = aParent->childCount();
  for (std::size_t i = 0; i < n; ++i)
    if (eng::Transform* c = aParent->child(i); c && c->sceneObject().name() == aName) return c;
  // A null child needs no check here, since the recursive call returns nullptr for it.
  for (std::size_t i = 0; i < n; ++i)
    if (eng::Transform* hit = FindChildByRecursive(aParent->child(i), aName)) return hit;
  return nullptr;
}

}  // namespace farshot
