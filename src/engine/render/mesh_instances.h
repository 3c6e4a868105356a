#pragma once
// MeshInstances: draws every copy of one model node that holds many (glTF EXT_mesh_gpu_instancing),
// with the node's lighter levels for farther away (MSFT_lod with extras "lodDistances"). The
// renderer culls each copy against each view, picks its level by distance and draws all copies
// of a level and material with one instanced draw. The Model component puts one on each such
// node; a scene file can name one itself:
//   {"type": "MeshInstances", "fields": {"model": {"model": "Models/Places/RangeScatter"}, "node": "Pine_1"}}
// A node the model does not have draws nothing (one error line).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/enabled_list.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_frame.h"

namespace eng {

class MeshInstances final : public Component {
 public:
  const ModelAsset& model() const { return model_; }
  const std::string& node() const { return node_; }
  void show(ModelAsset model, std::string node);
  // Copies of the node (0 before the first frame, or when the node has none).
  size_t copyCount() const { return copies_ ? copies_->size() : 0; }

  // Appends this frame's item; called while enabled on an active object.
  void collect(std::vector<InstancedItem>& out);
  static const std::vector<MeshInstances*>& allEnabled() { return EnabledList<MeshInstances>::all(); }

  void onEnable() override;
  void onDisable() override;
  EnabledSlot& enabledSlot() { return slot_; }
  static void registerType();

 private:
  bool resolve();

  ModelAsset model_;
  std::string node_;
  bool resolved_ = false;
  InstancedItem item_;  // levels and bounds; copies placed in the world below
  std::vector<glm::mat4> local_;
  std::shared_ptr<std::vector<glm::mat4>> copies_;
  glm::mat4 placedBy_{0.0f};
  EnabledSlot slot_;
};

}  // namespace eng
