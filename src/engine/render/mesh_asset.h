#pragma once
// MeshAsset: a field value that holds a CPU mesh (MeshData) together with how it was made,
// so a scene file can say which mesh an object uses and a written scene says it again.
// Every component that takes a mesh (the renderer's mesh holder, mesh colliders, navigation
// sources) uses this one kind. Three origins:
//   a generator and its parameters   {"mesh": {"generator": "terrain", "size": [256, 256], "seed": 3}}
//   a mesh registered by name        {"mesh": "Meshes/Rock"}   (registerMesh, from code)
//   a model file baked into one mesh {"mesh": {"model": "Models/Rock", "node": "Rock_LOD0"}}
//   a MeshData made in code          no file form (written as null, with one error line)
// Copies share the mesh. Equal descriptions share one MeshData while anything holds it, so the
// renderer, the collider and the navigation build of one terrain generate it once.
// Main thread only. The generators and their parameters are listed in docs/scene-files.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh_data.h"

namespace eng {

// One generator parameter as a file gives it: one number, or a list of them ([x, y, z]).
struct MeshParam {
  std::string name;
  std::vector<double> values;
};

class MeshAsset {
 public:
  MeshAsset() = default;
  explicit MeshAsset(std::shared_ptr<const MeshData> data);

  // A generated mesh; parameters left out keep the generator's defaults. An unknown
  // generator or parameter, a value of the wrong length, kind or range: an empty asset and
  // the reason in `problem` (nothing is logged).
  static MeshAsset generate(std::string_view generator, std::vector<MeshParam> params = {},
                            std::string* problem = nullptr);
  // Every primitive of a model (or of one node and the nodes below it, placed relative to that
  // node) merged into one mesh, each vertex colour multiplied by its material's base colour,
  // so a flat-shaded model draws right with one material (colliders, instanced props). Empty
  // (with the reason) when the node is not in the model. The model's stand-in bakes to a box.
  static MeshAsset fromModel(const class ModelAsset& model, std::string_view node = {},
                             std::string* problem = nullptr);
  // A mesh registered with registerMesh; empty (with the reason) when no mesh has that name.
  static MeshAsset named(std::string_view name, std::string* problem = nullptr);

  // Names a mesh made in code so scene files can use it; registering a name again replaces it.
  static void registerMesh(std::string name, std::shared_ptr<const MeshData> mesh);
  static void unregisterMesh(std::string_view name);
  static std::vector<std::string> generatorNames();

  const std::shared_ptr<const MeshData>& data() const { return data_; }
  const MeshData* get() const { return data_.get(); }
  const MeshData* operator->() const { return data_.get(); }
  const MeshData& operator*() const { return *data_; }
  explicit operator bool() const { return data_ != nullptr; }

  // How it was made: a generator with the parameters given (in file order), or a registered
  // name; both empty for a mesh made in code or no mesh.
  const std::string& generator() const { return generator_; }
  const std::vector<MeshParam>& params() const { return params_; }
  const std::string& meshName() const { return name_; }
  // The model file and node of a baked model; empty otherwise.
  const std::string& modelName() const { return modelName_; }
  const std::string& modelNode() const { return modelNode_; }

  // The same mesh (one MeshData), whatever the descriptions.
  bool operator==(const MeshAsset& other) const { return data_ == other.data_; }

 private:
  std::shared_ptr<const MeshData> data_;
  std::string generator_;
  std::vector<MeshParam> params_;
  std::string name_;
  std::string modelName_;
  std::string modelNode_;
};

}  // namespace eng
