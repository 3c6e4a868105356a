// Copying a template tree: objects, transforms and the registered fields of every
// component; references that point inside the original are remapped into the copy.
// The copy is assembled detached and attached at the end, so its onCreate hooks see
// every field and every child in place.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

struct CopyJob {
  RemapTable table;
  std::vector<std::pair<Component*, const TypeInfo*>> copies;
};

std::unique_ptr<SceneObject> copyTree(const SceneObject& src, CopyJob& job) {
  auto dst = std::make_unique<SceneObject>(src.name());
  dst->layer(src.layer());
  if (!src.activeSelf()) dst->setActive(false);
  Transform& t = dst->transform();
  t.localPosition(src.transform().localPosition());
  t.localRotation(src.transform().localRotation());
  t.localScale(src.transform().localScale());
  job.table.add(&src, dst.get());
  job.table.add(&src.transform(), &t);
  for (std::size_t i = 1; i < src.components().size(); ++i) {
    Component* c = src.components()[i].get();
    const TypeInfo* info = TypeRegistry::find(std::type_index(typeid(*c)));
    if (!info || !info->isComponent()) {
      log::error("copy of '", src.name(), "': component type ", typeid(*c).name(),
                 " is not registered and is left out; register it with registerComponent");
      continue;
    }
    std::unique_ptr<Component> copy = info->create();
    copy->enabled(c->enabled());
    info->copyFields(info->fromComponent(c), info->fromComponent(copy.get()));
    Component& placed = dst->adoptComponent(std::move(copy));
    job.table.add(c, &placed);
    job.copies.emplace_back(&placed, info);
  }
  for (const auto& child : src.children()) {
    dst->attachDetachedChild(copyTree(*child, job));
  }
  return dst;
}

}  // namespace

SceneObject* World::instantiate(const SceneObject& original, Transform* parent) {
  CopyJob job;
  std::unique_ptr<SceneObject> copy = copyTree(original, job);
  for (auto& [component, info] : job.copies) info->remapFields(info->fromComponent(component), job.table);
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
  // Placed before it is attached, so its onCreate already sees the final placement.
  CopyJob job;
  std::unique_ptr<SceneObject> copy = copyTree(original, job);
  for (auto& [component, info] : job.copies) info->remapFields(info->fromComponent(component), job.table);
  SceneObject* ref = copy.get();
  if (parent) {
    parent->sceneObject().attachDetachedChild(std::move(copy));
  } else {
    active_->adoptRoot(std::move(copy));
  }
  ref->transform().position(position);
  ref->transform().rotation(rotation);
  if (parent) notifyChildrenChanged(&parent->sceneObject());
  refreshLifecycle(*ref);
  return ref;
}

}  // namespace eng
