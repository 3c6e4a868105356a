/*
 * Turns one model node into an instanced draw item. show() only stores what to draw and clears the
 * resolved flag; the next collect() looks the node up and works out levels, a bounding sphere and
 * local copy matrices. After that each collect() hands out the same item again, with the world
 * matrices in a shared vector that is refilled when the object's matrix changes.
 */
#include "engine/render/mesh_instances.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_assets.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

void addParts(const ModelData& data, int node, InstanceLevel& level) {
  const int mesh = data.nodes[static_cast<size_t>(node)].mesh;
  // A node without a mesh leaves its level empty but in place, so later levels keep their index
  // into the distances.
  if (mesh < 0) return;
  for (const ModelPrimitive& prim : data.meshes[static_cast<size_t>(mesh)].primitives) {
    InstancePart part;
    part.mesh = prim.mesh;
    // A primitive without a material draws with the lit default, as a MeshRenderer would.
    part.material = prim.material >= 0 ? data.materials[static_cast<size_t>(prim.material)].material
                                       : RenderAssets::material("Default-Material");
    level.parts.push_back(std::move(part));
  }
}

}  // namespace

void MeshInstances::show(ModelAsset model, std::string node) {
  model_ = std::move(model);
  node_ = std::move(node);
  resolved_ = false;
}

bool MeshInstances::resolve() {
  // After a failed lookup the levels stay empty, so later frames return false here without
  // searching or logging again.
  if (resolved_) return !item_.levels.empty();
  resolved_ = true;
  item_ = {};
  local_.clear();
  copies_.reset();
  if (!model_) return false;
  const ModelData& data = *model_;
  const int index = data.findNode(node_);
  if (index < 0) {
    log::error("MeshInstances on '", sceneObject().name(), "': model \"", model_.name(), "\" has no node \"", node_,
               "\"; nothing is drawn");
    return false;
  }
  const ModelNode& node = data.nodes[static_cast<size_t>(index)];
  std::vector<int> levels{index};
  // Level 0 is the node itself, then its lods in order. With two lods and distances {30, 80},
  // levels 0 and 1 end at 30 and 80, and level 2 keeps the default maxDistance.
  levels.insert(levels.end(), node.lods.begin(), node.lods.end());
  for (size_t i = 0; i < levels.size(); ++i) {
    InstanceLevel level;
    addParts(data, levels[i], level);
    if (i < node.lodDistances.size()) level.maxDistance = node.lodDistances[i];
    item_.levels.push_back(std::move(level));
  }
  // One sphere around every level's parts, so no level pokes out of what is culled.
  Bounds all{glm::vec3(1e30f), glm::vec3(-1e30f)};
  for (const auto& level : item_.levels)
    for (const auto& part : level.parts) {
      all.min = glm::min(all.min, part.mesh->bounds().min);
      all.max = glm::max(all.max, part.mesh->bounds().max);
    }
  // With no parts the box is still inverted (min 1e30, max -1e30) and would give an enormous
  // radius, so it is replaced. Otherwise the radius is half the diagonal: a box of 2 x 2 x 1 has
  // diagonal 3 and radius 1.5.
  if (all.min.x > all.max.x) all = {};
  item_.localCentre = all.center();
  item_.localRadius = glm::length(all.size()) * 0.5f;
  // A node that has lods but no instances still needs one copy, placed exactly where the object
  // is.
  local_ = node.instances.empty() ? std::vector<glm::mat4>{glm::mat4(1.0f)} : node.instances;
  copies_ = std::make_shared<std::vector<glm::mat4>>();
  return true;
}

void MeshInstances::collect(std::vector<InstancedItem>& out) {
  if (!resolve()) return;
  // The copies are placed again only when the object moved (scattered growth never does).
  const glm::mat4& world = transform().localToWorldMatrix();
  // A fresh resolve leaves copies_ empty while local_ holds at least one matrix, so the size test
  // forces a placement even if the object has not moved.
  if (world != placedBy_ || copies_->size() != local_.size()) {
    placedBy_ = world;
    copies_->resize(local_.size());
    std::transform(local_.begin(), local_.end(), copies_->begin(), [&](const glm::mat4& m) { return world * m; });
  }
  item_.copies = copies_;
  item_.layer = sceneObject().layer();
  out.push_back(item_);
}

void MeshInstances::onEnable() { EnabledList<MeshInstances>::add(*this); }
void MeshInstances::onDisable() { EnabledList<MeshInstances>::remove(*this); }

void MeshInstances::registerType() {
  registerComponent<MeshInstances>("MeshInstances")
      .field("model", &MeshInstances::model_)
      .field("node", &MeshInstances::node_);
}

FARSHOT_REGISTER(MeshInstances) { MeshInstances::registerType(); }

}  // namespace eng
