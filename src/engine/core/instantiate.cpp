// Copying a template into the running scene. The copy is assembled detached (the shared
// template copy: objects, transforms, registered fields, references remapped into the copy)
// and attached at the end, so its onCreate hooks see every field and every child in place.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/template_copy.h"

namespace eng {
namespace {

std::unique_ptr<SceneObject> detachedCopy(const SceneObject& original) {
  auto copy = std::make_unique<SceneObject>(original.name());
  std::string skipped;
  copyTemplateInto(original, *copy, &skipped);
  if (!skipped.empty())
    log::error("copy of '", original.name(), "': components of unregistered types left out (", skipped,
               "); register them with registerComponent");
  return copy;
}

}  // namespace

SceneObject* World::instantiate(const SceneObject& original, Transform* parent) {
  std::unique_ptr<SceneObject> copy = detachedCopy(original);
  SceneObject* ref = copy.get();
  if (parent) {
    parent->sceneObject().attachDetachedChild(std::move(copy));
    notifyChildrenChanged(&parent->sceneObject());
  } else {
    active_->adoptRoot(std::move(copy));
  }
  refreshLifecycle(*ref);
  return ref;
}

SceneObject* World::instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
  // Placed before it is attached to a live scene, so its onCreate already sees the final placement.
  std::unique_ptr<SceneObject> copy = detachedCopy(original);
  SceneObject* ref = copy.get();
  if (parent)
    parent->sceneObject().attachDetachedChild(std::move(copy));
  else
    active_->adoptRoot(std::move(copy));
  ref->transform().position(position);
  ref->transform().rotation(rotation);
  if (parent) notifyChildrenChanged(&parent->sceneObject());
  refreshLifecycle(*ref);
  return ref;
}

}  // namespace eng
