#pragma once
// Shared by gltf_loader.cpp (files, images, materials) and gltf_geometry.cpp (accessors,
// meshes, nodes, skins, animations). Not for other users: include gltf_loader.h.
#include <tiny_gltf.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/model_data.h"

namespace eng::gltf {

// The conversion out of glTF's right-handed frame: mirror x (see model_data.h).
inline glm::vec3 mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }
inline glm::quat mirror(glm::quat q) { return glm::quat(q.w, q.x, -q.y, -q.z); }
inline glm::mat4 mirror(const glm::mat4& m) {
  const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
  return s * m * s;
}

// Reads accessor `index` as `components` floats per element (normalised integers scaled to
// 0..1 or -1..1, plain integers as their value). False with the reason in `problem` when the
// accessor is missing, of another shape, or reaches past its buffer.
bool readFloats(const tinygltf::Model& m, int index, int components, std::vector<float>& out,
                std::string& problem);
// Reads an accessor of unsigned integers (indices, joints), `components` per element.
bool readUints(const tinygltf::Model& m, int index, int components, std::vector<uint32_t>& out,
               std::string& problem);

// The parts after textures and materials exist; each false with the reason in `problem`.
bool convertMeshes(const tinygltf::Model& m, ModelData& out, std::string& problem);
bool convertNodes(const tinygltf::Model& m, ModelData& out, std::string& problem);
// Copies per node (EXT_mesh_gpu_instancing) and levels of detail (MSFT_lod, extras "lodDistances").
bool convertInstancing(const tinygltf::Model& m, ModelData& out, std::string& problem);
bool convertSkins(const tinygltf::Model& m, ModelData& out, std::string& problem);
bool convertAnimations(const tinygltf::Model& m, ModelData& out, std::string& problem);
// Mends (one line each) skinned primitives whose vertices name joints their skin lacks.
void checkSkinnedMeshes(ModelData& out);

// Linear light to the display encoding engine Colors use.
float linearToSrgb(float v);

}  // namespace eng::gltf
