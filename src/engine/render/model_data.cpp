/*
 * Name lookup, transforms and triangle totals over a model's flat node array, where parents are
 * indices.
 */
#include "engine/render/model_data.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_data.h"

namespace eng {

glm::mat4 ModelNode::localMatrix() const {
  // Applied right to left: scale, rotate, then move. Unrotated, x = 1 with scale 2 and position 3
  // lands at 5.
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

int ModelData::findNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

glm::mat4 ModelData::nodeToModel(int node) const {
  // Each parent multiplies from the left, so child B under root A gives A * B. An index out of
  // range gives the identity.
  glm::mat4 m(1.0f);
  // The loader refuses trees that loop, so this walk ends.
  for (int n = node; n >= 0 && static_cast<size_t>(n) < nodes.size(); n = nodes[static_cast<size_t>(n)].parent)
    m = nodes[static_cast<size_t>(n)].localMatrix() * m;
  return m;
}

size_t ModelData::triangleCount() const {
  size_t n = 0;
  for (const auto& mesh : meshes)
    for (const auto& p : mesh.primitives) n += p.mesh ? p.mesh->triangleCount() : 0;
  return n;
}

}  // namespace eng
