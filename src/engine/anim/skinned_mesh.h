#pragma once
// SkinnedMesh: deforms its object's mesh by a skeleton every frame, after the animator
// has posed the joints (late update). Holds the bind-pose mesh and the per-vertex weights,
// and writes the skinned vertices into a mesh of its own that it hands to the MeshFilter
// on the same object, so the renderer draws the posed body. The joints are ordinary
// transforms under the model, so anything parented to a joint (a hit zone, an antler)
// follows the pose as well. Owned by its object; the model loader or code fills it.
//
// FIXME(perf): skinned on the CPU; the palette is ready for a skinning vertex shader once the
// renderer takes joint streams.
#include <memory>
#include <vector>

#include "engine/anim/skin.h"
#include "engine/core/scene_object.h"

namespace eng {

class MeshData;

class SkinnedMesh : public Component {
 public:
  std::vector<Ref<Transform>> joints;
  std::vector<glm::mat4> inverseBindMatrices;  // one per joint

  // The bind-pose mesh and its weights (normalised here; one per vertex).
  void bind(std::shared_ptr<const MeshData> bindPose, std::vector<SkinWeights> weights);
  const std::shared_ptr<MeshData>& skinnedMesh() const { return skinned_; }
  const std::vector<glm::mat4>& palette() const { return palette_; }
  // Poses the mesh now from the joints' current transforms.
  void skin();

  void onStart() override;
  void lateUpdate() override { skin(); }

 private:
  std::shared_ptr<const MeshData> bindPose_;
  std::vector<SkinWeights> weights_;
  std::vector<glm::vec3> bindNormals_;
  std::shared_ptr<MeshData> skinned_;
  std::vector<glm::mat4> jointWorld_;
  std::vector<glm::mat4> palette_;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
};

}  // namespace eng
