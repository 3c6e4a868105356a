/*
 * Binds a mesh to joints and re-poses it from their transforms, on one of two paths that bind()
 * picks by the joint count. On the GPU path the drawn mesh stays unchanged and the renderer gets a
 * pointer to palette_ and a radius for how far the pose reaches; on the CPU path skin() rewrites
 * the vertices of a private mesh. The joints and inverse bind matrices must be filled before
 * bind(), which also poses the mesh at once.
 */
#include "engine/anim/skinned_mesh.h"

#include <algorithm>

#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_registry.h"

namespace eng {

void SkinnedMesh::bind(std::shared_ptr<const MeshData> bindPose, std::vector<SkinWeights> weights) {
  bindPose_ = std::move(bindPose);
  drawn_.reset();
  skinned_.reset();
  weights_.clear();
  if (!bindPose_) return;
  const std::size_t n = bindPose_->vertexCount();
  if (weights.empty() && bindPose_->joints().size() == n) {
    weights.resize(n);
    for (std::size_t i = 0; i < n; ++i) weights[i] = {bindPose_->joints()[i], bindPose_->weights()[i]};
  }
  normaliseWeights(weights);
  if (weights.size() != n)
    log::error("SkinnedMesh on '", sceneObject().name(), "': ", weights.size(), " weights for ", n,
               " vertices; the rest stay in bind pose");
  bindRadius_ = glm::length(bindPose_->bounds().size()) * 0.5f;
  bindJoints_.clear();
  // The path is decided only here, so a change in the number of joints needs another bind().
  gpu_ = joints.size() <= static_cast<std::size_t>(kMaxGpuJoints);
  if (gpu_) {
    // The shader reads the mesh's own streams: a model's mesh has them already and is shared;
    // weights handed in separately go into a copy.
    bool own = bindPose_->joints().size() == n && weights.size() == n;
    // The comparison is exact and follows normalising: stored weights of (2, 2, 0, 0) are now
    // (0.5, 0.5, 0, 0), so such a mesh gets a copy.
    for (std::size_t i = 0; own && i < n; ++i)
      own = bindPose_->joints()[i] == weights[i].joints && bindPose_->weights()[i] == weights[i].weights;
    if (own) {
      drawn_ = bindPose_;
    } else {
      auto copy = std::make_shared<MeshData>(*bindPose_);
      std::vector<glm::u16vec4> js(n, glm::u16vec4(0));
      std::vector<glm::vec4> ws(n, glm::vec4(1, 0, 0, 0));
      for (std::size_t i = 0; i < std::min(n, weights.size()); ++i) {
        js[i] = weights[i].joints;
        ws[i] = weights[i].weights;
      }
      copy->setSkin(std::move(js), std::move(ws));
      drawn_ = std::move(copy);
    }
  } else {
    weights_ = std::move(weights);
    // Each skin() rewrites positions and normals, so this mesh cannot be the shared one; colours,
    // UVs and indices are set just once.
    skinned_ = std::make_shared<MeshData>();
    skinned_->setName(bindPose_->name());
    skinned_->setColors(bindPose_->colors());
    skinned_->setUvs(bindPose_->uvs());
    skinned_->setIndices(bindPose_->indices());
    bindNormals_ = bindPose_->normals().empty() ? bindPose_->computeNormals() : bindPose_->normals();
    skinned_->setNormals(bindNormals_);
    skinned_->setPositions(bindPose_->positions());
    drawn_ = skinned_;
  }
  attach();
  skin();
}

void SkinnedMesh::attach() {
  if (!drawn_) return;
  if (MeshFilter* filter = getComponent<MeshFilter>()) filter->mesh(drawn_);
  if (MeshRenderer* renderer = getComponent<MeshRenderer>()) renderer->jointPalette(gpu_ ? &palette_ : nullptr, 0);
}

void SkinnedMesh::onStart() { attach(); }

void SkinnedMesh::onDestroy() {
  // The renderer holds the address of palette_, which dies with this component, so it is taken
  // back.
  if (MeshRenderer* renderer = getComponent<MeshRenderer>()) renderer->jointPalette(nullptr, 0);
}

void SkinnedMesh::skin() {
  if (!bindPose_ || !drawn_) return;
  FrameProfile::Scope profile(FrameSection::Animation);
  jointWorld_.resize(joints.size());
  const glm::mat4 meshWorld = transform().localToWorldMatrix();
  for (std::size_t j = 0; j < joints.size(); ++j) {
    // For a lost joint the palette product cancels to the identity, as the mesh's world matrix and
    // the inverse bind matrix each meet their own inverse.
    const Transform* t = joints[j].get();
    // A lost joint holds its bind pose rather than collapsing the vertices to the origin.
    jointWorld_[j] = t ? t->localToWorldMatrix()
                       : (j < inverseBindMatrices.size() ? meshWorld * glm::inverse(inverseBindMatrices[j]) : meshWorld);
  }
  computeJointMatrices(transform().worldToLocalMatrix(), jointWorld_, inverseBindMatrices, palette_);
  if (gpu_) {
    // The pose reaches at most as far from the bind pose as a joint moved, plus the body's
    // own size for limbs turning about their joints.
    if (bindJoints_.size() != palette_.size()) {
      bindJoints_.resize(palette_.size());
      // Inverting an inverse bind matrix places the joint in mesh space, and its fourth column is
      // the joint's origin. bind() clears this cache.
      for (std::size_t j = 0; j < palette_.size(); ++j) bindJoints_[j] = glm::vec3(glm::inverse(inverseBindMatrices[j])[3]);
    }
    float reach = 0.0f;
    for (std::size_t j = 0; j < palette_.size(); ++j) {
      const glm::vec3 at = bindJoints_[j];
      reach = std::max(reach, glm::length(glm::vec3(palette_[j] * glm::vec4(at, 1.0f)) - at));
    }
    // The longest axis gives the largest scale, which takes the reach from mesh space to world
    // units: a joint moved by 0.5 with a bind radius of 1 at scale 2 gives 3.
    const float scale = std::max({glm::length(glm::vec3(meshWorld[0])), glm::length(glm::vec3(meshWorld[1])),
                                  glm::length(glm::vec3(meshWorld[2]))});
    if (MeshRenderer* renderer = getComponent<MeshRenderer>())
      renderer->jointPalette(&palette_, (reach + bindRadius_) * scale);
    return;
  }
  skinVertices(bindPose_->positions(), bindNormals_, weights_, palette_, positions_, normals_);
  skinned_->setPositions(positions_);
  // With no skinned normals, the ones set in bind() stay.
  if (!normals_.empty()) skinned_->setNormals(normals_);
}

void SkinnedMesh::registerType() { registerComponent<SkinnedMesh>("SkinnedMesh"); }

FARSHOT_REGISTER(SkinnedMesh) { SkinnedMesh::registerType(); }

}  // namespace eng
