#include "engine/render/model_component.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_registry.h"

namespace eng {

void Model::onCreate() {
  // A copy of an object whose model was built already carries the built children; building
  // again would show the model twice.
  if (model_)
    for (int root : model_->roots)
      for (const auto& child : sceneObject().children())
        if (child->name() == model_->nodes[static_cast<size_t>(root)].name) return;
  build();
}

void Model::rebuild() {
  World* world = World::currentOrNull();
  for (auto& ref : built_)
    if (SceneObject* o = ref.get(); o && world) world->destroyNow(*o);
  built_.clear();
  build();
}

void Model::build() {
  if (!model_) return;
  for (int root : model_->roots) buildNode(root, sceneObject());
}

void Model::buildNode(int index, SceneObject& parent) {
  const ModelData& data = *model_;
  const ModelNode& node = data.nodes[static_cast<size_t>(index)];
  SceneObject& obj = parent.createChild(node.name);
  if (&parent == &sceneObject()) built_.emplace_back(obj);
  obj.transform().localPosition(node.position);
  obj.transform().localRotation(node.rotation);
  obj.transform().localScale(node.scale);
  if (node.mesh >= 0) {
    const ModelMesh& mesh = data.meshes[static_cast<size_t>(node.mesh)];
    for (size_t k = 0; k < mesh.primitives.size(); ++k) {
      const ModelPrimitive& prim = mesh.primitives[k];
      SceneObject& holder = k == 0 ? obj : obj.createChild(node.name + "#" + std::to_string(k));
      holder.addComponent<MeshFilter>().mesh(prim.mesh);
      auto& renderer = holder.addComponent<MeshRenderer>();
      if (prim.material >= 0) renderer.sharedMaterial(data.materials[static_cast<size_t>(prim.material)].material);
    }
  }
  for (int child : node.children) buildNode(child, obj);
}

void Model::registerType() { registerComponent<Model>("Model").field("model", &Model::model_); }

FARSHOT_REGISTER(Model) { Model::registerType(); }

}  // namespace eng
