/*
 * Turns joint transforms and per-vertex weights into deformed vertices. Weights are first made to
 * sum to 1, a palette is built from the joints' world matrices, and the vertex loop blends up to
 * four palette entries per vertex. The functions keep no state, so the caller supplies normalised
 * weights and a new palette for each pose.
 */
#include "engine/anim/skin.h"

#include <algorithm>

namespace eng {

void normaliseWeights(std::vector<SkinWeights>& weights) {
  for (SkinWeights& w : weights) {
    // Negatives are cut before summing, so (3, -1, 1, 0) becomes (0.75, 0, 0.25, 0).
    w.weights = glm::max(w.weights, glm::vec4(0));
    const float sum = w.weights.x + w.weights.y + w.weights.z + w.weights.w;
    if (sum > 1e-6f) {
      w.weights /= sum;
    } else {
      w.joints = glm::u16vec4(0);
      w.weights = glm::vec4(1, 0, 0, 0);
    }
  }
}

void computeJointMatrices(const glm::mat4& meshWorldToLocal, const std::vector<glm::mat4>& jointWorld,
                          const std::vector<glm::mat4>& inverseBind, std::vector<glm::mat4>& palette) {
  // Unequal lists are cut to the shorter; skinVertices then takes the joints left out as identity.
  const std::size_t n = std::min(jointWorld.size(), inverseBind.size());
  palette.resize(n);
  for (std::size_t j = 0; j < n; ++j) palette[j] = meshWorldToLocal * jointWorld[j] * inverseBind[j];
}

void skinVertices(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                  const std::vector<SkinWeights>& weights, const std::vector<glm::mat4>& palette,
                  std::vector<glm::vec3>& outPositions, std::vector<glm::vec3>& outNormals) {
  const std::size_t n = positions.size();
  // Normals whose count differs from the positions are dropped from the output.
  const bool withNormals = normals.size() == n;
  outPositions.resize(n);
  outNormals.resize(withNormals ? n : 0);
  static const glm::mat4 kIdentity(1.0f);
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= weights.size()) {
      outPositions[i] = positions[i];
      if (withNormals) outNormals[i] = normals[i];
      continue;
    }
    const SkinWeights& w = weights[i];
    glm::mat4 m(0.0f);
    for (int k = 0; k < 4; ++k) {
      // The joint index of an unused slot is not looked up.
      if (w.weights[k] == 0) continue;
      const std::size_t j = w.joints[k];
      m += (j < palette.size() ? palette[j] : kIdentity) * w.weights[k];
    }
    outPositions[i] = glm::vec3(m * glm::vec4(positions[i], 1));
    if (withNormals) {
      // The joints hold no shear, so the blended upper 3x3 turns normals well enough.
      const glm::vec3 nrm = glm::mat3(m) * normals[i];
      const float len = glm::length(nrm);
      // A normal squashed to nothing has no direction left, so the bind-pose one stays.
      outNormals[i] = len > 1e-8f ? nrm / len : normals[i];
    }
  }
}

}  // namespace eng
