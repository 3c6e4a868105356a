/*
 * Mirrors a model's node tree as scene objects. Creation and rebuild() both end in build(), which
 * walks down from each root with buildNode() and notes every node's object by node index, then
 * attaches skins in a second pass that reads that table. Objects and components already present
 * are reused instead of doubled, which lets the same code run over templates and copies.
 */
#include "engine/render/model_component.h"

#include "engine/anim/skinned_mesh.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

// The child of that name, made when there is none: a template may hold objects named like the
// model's nodes (a joint carrying a hit zone), and a copy of a built object holds them all.
SceneObject& childNamed(SceneObject& parent, const std::string& name, bool* made) {
  // Only direct children are searched and the first match wins, so sibling nodes need distinct
  // names to get objects of their own.
  for (const auto& child : parent.children())
    if (child->name() == name) {
      *made = false;
      return *child;
    }
  *made = true;
  return parent.createChild(name);
}

}  // namespace

void Model::onCreate() { build(); }

void Model::rebuild() {
  World* world = World::currentOrNull();
  // The old objects must be gone before build() runs, because childNamed() would otherwise find
  // them by name and reuse them. References that no longer lead to an object are skipped.
  for (auto& ref : built_)
    if (SceneObject* o = ref.get(); o && world) world->destroyNow(*o);
  built_.clear();
  build();
}

void Model::build() {
  if (!model_) return;
  // Indexed like the model's nodes; an entry stays null when its node is not reached from a root.
  std::vector<SceneObject*> objects(model_->nodes.size(), nullptr);
  for (int root : model_->roots) buildNode(root, sceneObject(), objects);
  // Skins last: their joints may be anywhere in the tree.
  for (size_t i = 0; i < model_->nodes.size(); ++i)
    if (objects[i] && model_->nodes[i].mesh >= 0 && model_->nodes[i].skin >= 0) bindSkin(static_cast<int>(i), objects);
}

void Model::buildNode(int index, SceneObject& parent, std::vector<SceneObject*>& objects) {
  const ModelData& data = *model_;
  const ModelNode& node = data.nodes[static_cast<size_t>(index)];
  bool made = false;
  SceneObject& obj = childNamed(parent, node.name, &made);
  objects[static_cast<size_t>(index)] = &obj;
  // Records only new direct children of this object. Deeper objects hang below those, and children
  // that were there before are left alone by rebuild().
  if (made && &parent == &sceneObject()) built_.emplace_back(obj);
  obj.transform().localPosition(node.position);
  obj.transform().localRotation(node.rotation);
  obj.transform().localScale(node.scale);
  if (node.mesh >= 0 && (!node.instances.empty() || !node.lods.empty())) {
    // Many copies, or levels by distance: one instanced renderer instead of an object per copy.
    if (!obj.getComponent<MeshInstances>()) obj.addComponent<MeshInstances>().show(model_, node.name);
  } else if (node.mesh >= 0) {
    const ModelMesh& mesh = data.meshes[static_cast<size_t>(node.mesh)];
    for (size_t k = 0; k < mesh.primitives.size(); ++k) {
      const ModelPrimitive& prim = mesh.primitives[k];
      // The first primitive sits on the node's own object, later ones on children: three
      // primitives of "Rock" give "Rock", "Rock#1" and "Rock#2". Overwriting made is harmless, as
      // its value was used above.
      SceneObject& holder = k == 0 ? obj : childNamed(obj, node.name + "#" + std::to_string(k), &made);
      if (holder.getComponent<MeshFilter>()) continue;  // a copy: drawn already
      holder.addComponent<MeshFilter>().mesh(prim.mesh);
      auto& renderer = holder.addComponent<MeshRenderer>();
      // A negative index means the primitive names no material, and the renderer keeps its
      // default.
      if (prim.material >= 0) renderer.sharedMaterial(data.materials[static_cast<size_t>(prim.material)].material);
    }
  }
  for (int child : node.children) buildNode(child, obj, objects);
}

void Model::bindSkin(int index, const std::vector<SceneObject*>& objects) {
  const ModelData& data = *model_;
  const ModelNode& node = data.nodes[static_cast<size_t>(index)];
  const ModelSkin& skin = data.skins[static_cast<size_t>(node.skin)];
  const ModelMesh& mesh = data.meshes[static_cast<size_t>(node.mesh)];
  std::vector<Ref<Transform>> joints;
  for (int j : skin.joints) {
    SceneObject* o = objects[static_cast<size_t>(j)];
    // A joint without an object still takes a slot, because joints and inverse bind matrices are
    // paired by index.
    joints.emplace_back(o ? &o->transform() : nullptr);
  }
  // build() calls this only for nodes whose object exists, so the entry can be dereferenced.
  SceneObject& obj = *objects[static_cast<size_t>(index)];
  for (size_t k = 0; k < mesh.primitives.size(); ++k) {
    SceneObject* holder = &obj;
    if (k > 0) {
      holder = nullptr;
      for (const auto& child : obj.children())
        if (child->name() == node.name + "#" + std::to_string(k)) holder = child.get();
      if (!holder) continue;
    }
    SkinnedMesh* skinned = holder->getComponent<SkinnedMesh>();
    // A copied object may already have the component. Its joints are set afresh either way, so it
    // follows the objects of this tree.
    if (!skinned) skinned = &holder->addComponent<SkinnedMesh>();
    skinned->joints = joints;
    skinned->inverseBindMatrices = skin.inverseBindMatrices;
    skinned->bind(mesh.primitives[k].mesh);
  }
}

void Model::registerType() { registerComponent<Model>("Model").field("model", &Model::model_); }

FARSHOT_REGISTER(Model) { Model::registerType(); }

}  // namespace eng
