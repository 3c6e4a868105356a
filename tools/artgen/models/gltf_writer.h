#pragma once
// Writes a Model as one binary glTF 2.0 file (.glb): one mesh, one primitive per part, a
// metallic-roughness material per part, vertex colours where a part has them. The game's
// left-handed space is mirrored across x into glTF's right-handed one (winding reversed), so a
// model's front stays at +z and a loader that mirrors x back sees the model as it was built.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "models/mesh.h"

namespace tinygltf {
class Model;
}

namespace artgen::models {

// Building blocks of a glTF file's one binary buffer, for writers of other kinds of model.
// Appends `data` at a 4-byte boundary; returns its offset.
template <typename T>
std::size_t appendToBuffer(std::vector<unsigned char>& buffer, const std::vector<T>& data) {
  while (buffer.size() % 4) buffer.push_back(0);
  const std::size_t at = buffer.size();
  buffer.resize(at + data.size() * sizeof(T));
  if (!data.empty()) std::memcpy(buffer.data() + at, data.data(), data.size() * sizeof(T));
  return at;
}
// A view of buffer 0 and an accessor on it; each returns its index. target 0: no target.
int addView(tinygltf::Model& m, std::size_t offset, std::size_t bytes, int target);
int addAccessor(tinygltf::Model& m, int view, std::size_t count, int type, int componentType);
// Writes the model as .glb beside `path` and renames it into place; false (one line) on failure.
bool saveGlb(tinygltf::Model& m, const std::string& path);

// Writes beside `path` and renames into place; false (with one line on stderr) on failure.
bool writeGlb(const Model& model, const std::string& name, const std::string& path);

}  // namespace artgen::models
