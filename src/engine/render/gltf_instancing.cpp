// Many copies of one node's mesh (EXT_mesh_gpu_instancing: per-copy translation, rotation and
// scale accessors) and its levels of detail (MSFT_lod: the node ids of lighter stand-ins; the
// distance each level shows to in the node's extras "lodDistances", metres from the viewer).
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/gltf_internal.h"

namespace eng::gltf {
namespace {

// That is 1,048,576 copies; at 64 bytes per glm::mat4, a full node's matrices take 64 MiB.
constexpr size_t kMaxInstances = 1u << 20;

// One per-copy attribute: false with the reason when present but unreadable or of the wrong count.
bool instanceAttribute(const tinygltf::Model& m, const tinygltf::Value& attrs, const char* name, int components,
                       size_t& count, std::vector<float>& out, std::string& problem) {
  out.clear();
  // A missing attribute is fine: out stays empty and count is untouched, which readInstances takes
  // as the neutral value for every copy.
  if (!attrs.Has(name)) return true;
  const tinygltf::Value& v = attrs.Get(name);
  if (!v.IsInt()) return (problem = std::string("instance attribute ") + name + " is not an accessor"), false;
  if (!readFloats(m, v.GetNumberAsInt(), components, out, problem))
    return (problem = std::string("instance attribute ") + name + ": " + problem), false;
  for (float f : out)
    if (!std::isfinite(f)) return (problem = std::string("instance attribute ") + name + " holds a value that is not a number"), false;
  const size_t n = out.size() / static_cast<size_t>(components);
  // The first attribute with elements sets count and later ones must match it: 10 translations
  // followed by 9 rotations are refused.
  if (count != 0 && n != count) return (problem = "instance attributes of different lengths"), false;
  count = n;
  return true;
}

// Reads the three optional attributes into flat float arrays, then builds one matrix per copy.
// With none of the three present count stays 0, and the node gets no instances but still succeeds.
bool readInstances(const tinygltf::Model& m, const tinygltf::Value& ext, ModelNode& node, std::string& problem) {
  if (!ext.Has("attributes") || !ext.Get("attributes").IsObject())
    return (problem = "node \"" + node.name + "\": instancing without attributes"), false;
  const tinygltf::Value& attrs = ext.Get("attributes");
  size_t count = 0;
  std::vector<float> t, r, s;
  if (!instanceAttribute(m, attrs, "TRANSLATION", 3, count, t, problem) ||
      !instanceAttribute(m, attrs, "ROTATION", 4, count, r, problem) ||
      !instanceAttribute(m, attrs, "SCALE", 3, count, s, problem)) {
    problem = "node \"" + node.name + "\": " + problem;
    return false;
  }
  if (count > kMaxInstances) return (problem = "node \"" + node.name + "\" has more copies than can be drawn"), false;
  node.instances.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    glm::vec3 at(0.0f), scale(1.0f);
    glm::quat q(1, 0, 0, 0);
    if (!t.empty()) at = mirror(glm::vec3(t[i * 3], t[i * 3 + 1], t[i * 3 + 2]));
    if (!r.empty()) {
      // The accessor stores x, y, z, w while this glm::quat constructor takes w first, hence index
      // 3 before 0, 1 and 2.
      const glm::quat raw(r[i * 4 + 3], r[i * 4], r[i * 4 + 1], r[i * 4 + 2]);
      // Too short to give a dependable direction, so the file is refused before normalize works
      // with that length.
      if (glm::length(raw) < 1e-6f) return (problem = "node \"" + node.name + "\" has a copy with a zero rotation"), false;
      q = mirror(glm::normalize(raw));
    }
    // Scale needs no mirroring: a diagonal matrix is unchanged by flipping x on both sides.
    if (!s.empty()) scale = glm::vec3(s[i * 3], s[i * 3 + 1], s[i * 3 + 2]);
    // Applied right to left: scale, then rotation, then translation. Another order could shear the
    // copy or swing its position around the origin.
    node.instances.push_back(glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), scale));
  }
  return true;
}

// Fills lods from the extension and lodDistances from the extras. Each is optional and read on its
// own, so the two lists may differ in length.
bool readLods(const tinygltf::Node& src, int self, const tinygltf::Model& m, ModelNode& node, std::string& problem) {
  if (auto it = src.extensions.find("MSFT_lod"); it != src.extensions.end()) {
    const tinygltf::Value& ext = it->second;
    if (!ext.Has("ids") || !ext.Get("ids").IsArray()) return (problem = "node \"" + node.name + "\": MSFT_lod without ids"), false;
    const tinygltf::Value& ids = ext.Get("ids");
    for (size_t k = 0; k < ids.ArrayLen(); ++k) {
      const tinygltf::Value& id = ids.Get(static_cast<int>(k));
      // Anything but an integer becomes -1 and falls into the same refusal as an index out of
      // range.
      const int n = id.IsInt() ? id.GetNumberAsInt() : -1;
      if (n < 0 || n >= static_cast<int>(m.nodes.size()) || n == self)
        return (problem = "node \"" + node.name + "\" names a level of detail that does not exist"), false;
      node.lods.push_back(n);
    }
  }
  if (src.extras.Has("lodDistances")) {
    const tinygltf::Value& d = src.extras.Get("lodDistances");
    if (!d.IsArray()) return (problem = "node \"" + node.name + "\": lodDistances is not a list"), false;
    for (size_t k = 0; k < d.ArrayLen(); ++k) {
      const tinygltf::Value& v = d.Get(static_cast<int>(k));
      const float f = v.IsNumber() ? static_cast<float>(v.GetNumberAsDouble()) : -1.0f;
      // Written as !(f > 0) so that NaN fails too, as does the -1 given to non-numbers. Equal
      // neighbours pass: 10, 10, 40 is accepted and 10, 5 is not.
      if (!(f > 0.0f) || !std::isfinite(f) || (!node.lodDistances.empty() && f < node.lodDistances.back()))
        return (problem = "node \"" + node.name + "\": lodDistances must be positive and ascending"), false;
      node.lodDistances.push_back(f);
    }
  }
  return true;
}

}  // namespace

// Walks source and converted nodes by the same index, so convertNodes must already have filled
// out.nodes. The first bad node ends the walk, leaving earlier nodes filled.
bool convertInstancing(const tinygltf::Model& m, ModelData& out, std::string& problem) {
  for (size_t i = 0; i < m.nodes.size(); ++i) {
    const tinygltf::Node& src = m.nodes[i];
    ModelNode& node = out.nodes[i];
    if (auto it = src.extensions.find("EXT_mesh_gpu_instancing"); it != src.extensions.end())
      if (!readInstances(m, it->second, node, problem)) return false;
    if (!readLods(src, static_cast<int>(i), m, node, problem)) return false;
  }
  return true;
}

}  // namespace eng::gltf
