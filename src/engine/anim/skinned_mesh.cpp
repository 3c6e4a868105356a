#include "engine/anim/skinned_mesh.h"

#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_filter.h"

namespace eng {

void SkinnedMesh::bind(std::shared_ptr<const MeshData> bindPose, std::vector<SkinWeights> weights) {
  bindPose_ = std::move(bindPose);
  normaliseWeights(weights);
  weights_ = std::move(weights);
  skinned_ = std::make_shared<MeshData>();
  if (!bindPose_) return;
  if (weights_.size() != bindPose_->vertexCount())
    log::error("SkinnedMesh on '", sceneObject().name(), "': ", weights_.size(), " weights for ",
               bindPose_->vertexCount(), " vertices; the rest stay in bind pose");
  skinned_->setName(bindPose_->name());
  skinned_->setColors(bindPose_->colors());
  skinned_->setUvs(bindPose_->uvs());
  skinned_->setIndices(bindPose_->indices());
  bindNormals_ = bindPose_->normals().empty() ? bindPose_->computeNormals() : bindPose_->normals();
  skinned_->setNormals(bindNormals_);
  skinned_->setPositions(bindPose_->positions());
  if (MeshFilter* filter = getComponent<MeshFilter>()) filter->mesh(std::shared_ptr<const MeshData>(skinned_));
}

void SkinnedMesh::onStart() {
  if (skinned_)
    if (MeshFilter* filter = getComponent<MeshFilter>()) filter->mesh(std::shared_ptr<const MeshData>(skinned_));
}

void SkinnedMesh::skin() {
  if (!bindPose_ || !skinned_) return;
  FrameProfile::Scope profile(FrameSection::Animation);
  jointWorld_.resize(joints.size());
  const glm::mat4 meshWorld = transform().localToWorldMatrix();
  for (std::size_t j = 0; j < joints.size(); ++j) {
    const Transform* t = joints[j].get();
    // A lost joint holds its bind pose rather than collapsing the vertices to the origin.
    jointWorld_[j] = t ? t->localToWorldMatrix()
                       : (j < inverseBindMatrices.size() ? meshWorld * glm::inverse(inverseBindMatrices[j]) : meshWorld);
  }
  computeJointMatrices(transform().worldToLocalMatrix(), jointWorld_, inverseBindMatrices, palette_);
  skinVertices(bindPose_->positions(), bindNormals_, weights_, palette_, positions_, normals_);
  skinned_->setPositions(positions_);
  if (!normals_.empty()) skinned_->setNormals(normals_);
}

}  // namespace eng
