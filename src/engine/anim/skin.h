#pragma once
// Skinning: a mesh bound to joints (transforms of a skeleton) with up to four weighted
// joints per vertex. The joint matrix of joint j maps a bind-pose vertex to the joint's
// current pose, in the skinned mesh's own space:
//     jointMatrix[j] = inverse(meshWorld) * jointWorld[j] * inverseBindMatrix[j]
// and a vertex is the weighted sum of its joints' matrices applied to it. The palette is
// what a GPU skinning shader takes; skinVertices is the same sum on the CPU.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

struct SkinWeights {
  glm::u16vec4 joints{0};  // indices into the skin's joint list
  glm::vec4 weights{0};    // sum to 1 (normaliseWeights makes them so)
};

// Normalises each vertex's weights to sum 1; a vertex with no weight goes wholly to joint 0.
void normaliseWeights(std::vector<SkinWeights>& weights);

// palette[j] for each joint; the three lists have the joint count's length.
void computeJointMatrices(const glm::mat4& meshWorldToLocal, const std::vector<glm::mat4>& jointWorld,
                          const std::vector<glm::mat4>& inverseBind, std::vector<glm::mat4>& palette);

// Skinned positions and normals (normals renormalised; an empty normal stream stays empty).
// A joint index past the palette counts as the identity, so bad data deforms nothing.
void skinVertices(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                  const std::vector<SkinWeights>& weights, const std::vector<glm::mat4>& palette,
                  std::vector<glm::vec3>& outPositions, std::vector<glm::vec3>& outNormals);

}  // namespace eng
