#pragma once
// SkinnedMesh: deforms its object's mesh by a skeleton every frame, after the animator
// has posed the joints (late update). The joints are ordinary transforms under the model, so
// anything parented to a joint (a hit zone, an antler) follows the pose as well. Owned by its
// object; the Model component fills it for a glTF node with a skin, code and tests may too.
//
// A skin of up to kMaxGpuJoints joints is posed by the lit shaders: the MeshFilter keeps the
// bind-pose mesh (shared by every copy of a model) and the MeshRenderer hands the joint
// matrices to the draw, so posing costs the CPU one matrix per joint. A larger skin falls
// back to deforming the vertices here, into a mesh of its own.
#include <memory>
#include <vector>

#include "engine/anim/skin.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_frame.h"

namespace eng {

class MeshData;

class SkinnedMesh : public Component {
 public:
  std::vector<Ref<Transform>> joints;
  std::vector<glm::mat4> inverseBindMatrices;  // one per joint

  // The bind-pose mesh and its weights (normalised here; one per vertex). Without weights the
  // mesh's own joint and weight streams are used (a model's mesh).
  void bind(std::shared_ptr<const MeshData> bindPose, std::vector<SkinWeights> weights = {});
  // What the MeshFilter draws: the bind pose (posed on the GPU), or the CPU's posed copy.
  const std::shared_ptr<const MeshData>& drawnMesh() const { return drawn_; }
  bool skinsOnGpu() const { return gpu_; }
  // Joint matrices in the mesh's own space, as the shader takes them.
  const std::vector<glm::mat4>& palette() const { return palette_; }
  // Poses the mesh now from the joints' current transforms.
  void skin();

  void onStart() override;
  void lateUpdate() override { skin(); }
  void onDestroy() override;
  static void registerType();

 private:
  void attach();

  std::shared_ptr<const MeshData> bindPose_;
  std::shared_ptr<const MeshData> drawn_;
  bool gpu_ = false;
  float bindRadius_ = 0.0f;
  std::vector<glm::vec3> bindJoints_;     // each joint's place in the bind pose, mesh space
  std::vector<SkinWeights> weights_;       // CPU path only
  std::vector<glm::vec3> bindNormals_;     // CPU path only
  std::shared_ptr<MeshData> skinned_;      // CPU path only
  std::vector<glm::mat4> jointWorld_;
  std::vector<glm::mat4> palette_;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
};

}  // namespace eng
