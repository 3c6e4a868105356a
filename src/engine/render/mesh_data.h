#pragma once
// A mesh on the CPU: parallel vertex streams and a 32-bit triangle list. It is the mesh
// asset itself: mesh holders and generators share it through std::shared_ptr, and the
// renderer uploads it again whenever version() has moved since the last upload.
//
// Streams other than positions may be empty (colours then read white, uvs zero, normals are
// computed at upload). Tangents (xyz, w the bitangent's sign) and the skin streams (four
// joints and their weights per vertex) come from model files; they stay empty otherwise. A stream whose length differs from the vertex count, or an index
// past the last vertex, is a content error: the renderer logs it once and skips the mesh.
#include <cstdint>
#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace eng {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

class MeshData {
 public:
  MeshData();
  // A copy is a new mesh: fresh id, and the renderer treats it as never uploaded.
  MeshData(const MeshData& other);
  MeshData& operator=(const MeshData& other);
  MeshData(MeshData&&) noexcept;
  MeshData& operator=(MeshData&&) noexcept;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<glm::vec2>& uvs() const { return uvs_; }
  const std::vector<glm::vec4>& tangents() const { return tangents_; }
  const std::vector<glm::u16vec4>& joints() const { return joints_; }
  const std::vector<glm::vec4>& weights() const { return weights_; }
  // Three per triangle; a front face winds clockwise as seen by the viewer.
  const std::vector<uint32_t>& indices() const { return indices_; }

  // Every setter bumps the version. Setting positions recomputes the bounds.
  void setPositions(std::vector<glm::vec3> positions);
  void setNormals(std::vector<glm::vec3> normals);
  void setColors(std::vector<Color> colors);
  void setUvs(std::vector<glm::vec2> uvs);
  void setTangents(std::vector<glm::vec4> tangents);
  // Joints index the skin's joint list; each vertex's weights sum to 1.
  void setSkin(std::vector<glm::u16vec4> joints, std::vector<glm::vec4> weights);
  void setIndices(std::vector<uint32_t> indices);
  // Empties every stream (the mesh keeps its id).
  void clear();
  // Smooth normals from the triangles (area weighted); unit length, or (0,0,-1) for a vertex
  // no triangle uses.
  void recalculateNormals();
  std::vector<glm::vec3> computeNormals() const;

  size_t vertexCount() const { return positions_.size(); }
  size_t triangleCount() const { return indices_.size() / 3; }
  const Bounds& bounds() const { return bounds_; }

  // Empty when the streams agree and every index is in range; otherwise the first problem.
  std::string validate() const;

  // Unique per mesh object for the life of the process; never reused.
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  void markChanged() { ++version_; }

 private:
  void recalculateBounds();

  uint64_t id_;
  uint32_t version_ = 1;
  std::string name_;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<Color> colors_;
  std::vector<glm::vec2> uvs_;
  std::vector<glm::vec4> tangents_;
  std::vector<glm::u16vec4> joints_;
  std::vector<glm::vec4> weights_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
};

// Process-wide serial for asset identities (meshes, textures).
uint64_t nextAssetId();

}  // namespace eng
