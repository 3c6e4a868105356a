/*
 * Copies a tree in two passes. copyNode walks the source depth first, building objects and
 * components and noting each old-to-new pair; copyTemplateInto then remaps the copied fields. The
 * remap has to wait for the full table, since a field may refer to an object copied later.
 */
#include "engine/scene/template_copy.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

struct CopyJob {
  RemapTable table;
  std::vector<std::pair<Component*, const TypeInfo*>> copies;
  std::string* skipped = nullptr;
};

// Components before children, so adopting a component never walks a grown subtree.
void copyNode(const SceneObject& src, SceneObject& dst, CopyJob& job) {
  dst.layer(src.layer());
  dst.setActive(src.activeSelf());
  Transform& t = dst.transform();
  t.localPosition(src.transform().localPosition());
  t.localRotation(src.transform().localRotation());
  t.localScale(src.transform().localScale());
  job.table.add(&src, &dst);
  job.table.add(&src.transform(), &t);
  // Starts at 1 because dst already has its transform, filled in above.
  for (std::size_t i = 1; i < src.components().size(); ++i) {
    Component* c = src.components()[i].get();
    const TypeInfo* info = TypeRegistry::find(std::type_index(typeid(*c)));
    // A record type has no create function, so it cannot be built here.
    if (!info || !info->isComponent()) {
      if (job.skipped) *job.skipped += std::string(job.skipped->empty() ? "" : ", ") + typeid(*c).name();
      continue;
    }
    std::unique_ptr<Component> copy = info->create();
    copy->enabled(c->enabled());
    // References copied here still point at the source's targets until remapFields runs.
    info->copyFields(info->fromComponent(c), info->fromComponent(copy.get()));
    Component& placed = dst.adoptComponent(std::move(copy));
    job.table.add(c, &placed);
    job.copies.emplace_back(&placed, info);
  }
  for (const auto& child : src.children()) {
    // The name is given here because copyNode does not copy it.
    SceneObject& made = dst.attachDetachedChild(std::make_unique<SceneObject>(child->name()));
    copyNode(*child, made, job);
  }
}

}  // namespace

void copyTemplateInto(const SceneObject& src, SceneObject& dst, std::string* skipped) {
  CopyJob job;
  job.skipped = skipped;
  copyNode(src, dst, job);
  for (auto& [component, info] : job.copies) info->remapFields(info->fromComponent(component), job.table);
}

}  // namespace eng
