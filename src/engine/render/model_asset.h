#pragma once
// Models by resource name: "Models/Pine" is <content>/resources/Models/Pine.glb, else
// Pine.gltf (a name with its extension means exactly that file). A model is read once and
// shared while anything holds it; scene files name it as {"model": "Models/Pine"} (the Model
// component) or bake it into one mesh with {"mesh": {"model": "Models/Pine"}} (MeshAsset).
// A missing or broken file logs one line per name and gives the stand-in: a magenta box one
// unit wide, so the level still plays and the hole shows. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/model_data.h"

namespace eng {

class ModelAsset {
 public:
  ModelAsset() = default;

  // The model, or the stand-in (one error line the first time a name fails).
  static ModelAsset load(std::string_view name);
  // The model, or an empty asset with the reason in `problem`; logs nothing.
  static ModelAsset tryLoad(std::string_view name, std::string* problem = nullptr);
  // Names a model made in code (tools, tests) so files can use it; replaces an earlier one.
  static void registerModel(std::string name, std::shared_ptr<const ModelData> model);
  // Forgets every cached model and failure (the next use reads the files again).
  static void clearCache();

  const std::shared_ptr<const ModelData>& data() const { return data_; }
  const ModelData* operator->() const { return data_.get(); }
  const ModelData& operator*() const { return *data_; }
  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const { return name_; }
  // True for the magenta box that stands in for a model that could not be read.
  bool isStandIn() const { return standIn_; }

  bool operator==(const ModelAsset& other) const { return data_ == other.data_ && name_ == other.name_; }

 private:
  std::shared_ptr<const ModelData> data_;
  std::string name_;
  bool standIn_ = false;
};

// The stand-in model: one node with a unit box in magenta.
std::shared_ptr<const ModelData> standInModel();

}  // namespace eng
