#pragma once
// Model: shows a model file as scene objects. When its object is first created it builds one
// child object per root node of the model, and below them one per child node, each with the
// node's name and local transform; a node with a mesh gets a MeshFilter and a MeshRenderer
// drawing the model's material (further primitives of the same mesh become children named
// "<node>#1", "#2", ...). Game code finds the parts by name (a rifle's "Bolt") and moves them
// like any object. The built objects belong to the scene like any child. A child the object
// already has by a node's name is that node's object (a template's joint that carries a hit
// zone; a copy of a built model): it takes the node's transform and keeps its own children.
// A node with a skin gets a SkinnedMesh posed by the objects of the skin's joints.
// A node with many copies or levels of detail gets a MeshInstances instead.
//   {"type": "Model", "fields": {"model": {"model": "Models/Pine"}}}
// A missing or broken file shows the magenta stand-in box (one error line per name).
#include "engine/core/component.h"
#include "engine/render/model_asset.h"

namespace eng {

class SceneObject;

class Model final : public Component {
 public:
  const ModelAsset& model() const { return model_; }
  // Takes effect when the object is created; set it before, or call rebuild().
  void model(ModelAsset model) { model_ = std::move(model); }
  // Removes the objects built earlier and builds the current model's.
  void rebuild();

  void onCreate() override;
  static void registerType();

 private:
  void build();
  void buildNode(int node, SceneObject& parent, std::vector<SceneObject*>& objects);
  void bindSkin(int node, const std::vector<SceneObject*>& objects);

  ModelAsset model_;
  std::vector<Ref<SceneObject>> built_;
};

}  // namespace eng
