// Accessors, meshes, the node tree, skins and animations of a glTF file, checked and converted
// to the engine's frame (see model_data.h for the conventions).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/gltf_internal.h"
#include "engine/render/mesh_data.h"

namespace eng::gltf {
namespace {

// Reads glTF accessors into flat number lists and builds the engine's meshes, nodes, skins and
// animations from them, mirrored along x. Data reaches the converters through readFloats and
// readUints, which both rely on walk for the bounds checks. The converters fill one ModelData and
// check indices against what is already there, so materials come before convertMeshes, meshes
// before convertNodes, and nodes before convertSkins and convertAnimations. checkSkinnedMeshes
// goes last, as it follows node links into meshes and skins. A converter that fails returns false
// with the reason in problem and may leave out partly filled.
int componentsOf(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
  }
}

// Zero marks a type this loader cannot read; walk turns it into an error before the size is used
// in any arithmetic.
int bytesOf(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// The bytes of an accessor's elements, checked against its view and buffer; calls `each` with
// every element's first byte.
bool walk(const tinygltf::Model& m, int index, int components, std::string& problem,
          const std::function<void(const unsigned char*, int componentType, bool normalized)>& each) {
  const std::string what = "accessor " + std::to_string(index);
  if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) return (problem = what + " does not exist"), false;
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  if (a.sparse.isSparse) return (problem = what + " is sparse, which models here may not use"), false;
  // Types missing from componentsOf, such as 2x2 and 3x3 matrices, count as 0 components and so
  // fail here too.
  if (componentsOf(a.type) != components)
    return (problem = what + " has " + std::to_string(componentsOf(a.type)) + " components where " +
                      std::to_string(components) + " are needed"),
           false;
  const int size = bytesOf(a.componentType);
  if (size == 0) return (problem = what + " has an unknown component type"), false;
  // An empty accessor succeeds before its view is looked at, so it needs no buffer view, and the
  // callback is never called.
  if (a.count == 0) return true;
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
    return (problem = what + " has no buffer view"), false;
  const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size())
    return (problem = what + "'s view names no buffer"), false;
  const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
  const uint64_t element = static_cast<uint64_t>(size) * static_cast<uint64_t>(components);
  // A stride of 0 means the elements are packed back to back: three floats give 3 * 4 = 12 bytes.
  // Interleaved vertices carry a larger stride that steps over the other attributes.
  const uint64_t stride = v.byteStride ? v.byteStride : element;
  if (stride < element) return (problem = what + "'s stride is shorter than an element"), false;
  const uint64_t start = static_cast<uint64_t>(v.byteOffset) + a.byteOffset;
  // The last element needs its own bytes but not the padding after it. Three 12-byte elements at
  // stride 16 span 16 * 2 + 12 = 44 bytes, not 48, so a buffer that ends right after the last
  // element is accepted.
  const uint64_t span = stride * (static_cast<uint64_t>(a.count) - 1) + element;
  // The offset is compared with the buffer size first, because the unsigned subtraction that
  // follows would wrap round if the offset were larger.
  if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset ||
      a.byteOffset + span > v.byteLength || start + span > data.size())
    return (problem = what + " reaches past the end of its buffer"), false;
  for (uint64_t i = 0; i < a.count; ++i) each(data.data() + start + i * stride, a.componentType, a.normalized);
  return true;
}

// Copies the bytes instead of casting the pointer, since an element in a file's buffer need not be
// aligned for T.
template <class T>
T load(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Normalised integers map to 0..1 or -1..1. The signed types have one value more below zero than
// above, so -128 / 127 = -1.008 is clamped to -1. Integers not marked as normalised keep their
// plain value: a byte of 200 becomes 200.0.
float component(const unsigned char* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return load<float>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? load<uint8_t>(p) / 255.0f : load<uint8_t>(p);
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      return normalized ? std::max(load<int8_t>(p) / 127.0f, -1.0f) : load<int8_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return normalized ? load<uint16_t>(p) / 65535.0f : load<uint16_t>(p);
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return normalized ? std::max(load<int16_t>(p) / 32767.0f, -1.0f) : load<int16_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return static_cast<float>(load<uint32_t>(p));
    default: return 0.0f;
  }
}

// Groups a flat list into vectors of n components, so six floats with n = 3 give two vectors. V
// must have at least n components.
template <class V>
std::vector<V> pack(const std::vector<float>& f, int n) {
  std::vector<V> out(f.size() / static_cast<size_t>(n));
  for (size_t i = 0; i < out.size(); ++i)
    for (int c = 0; c < n; ++c) out[i][c] = f[i * static_cast<size_t>(n) + static_cast<size_t>(c)];
  return out;
}

// Rejects infinities as well as NaN; an empty list passes.
bool finite(const std::vector<float>& f) {
  return std::all_of(f.begin(), f.end(), [](float v) { return std::isfinite(v); });
}

// One attribute as vecN; a missing attribute leaves `out` empty.
template <class V>
bool attribute(const tinygltf::Model& m, const tinygltf::Primitive& p, const char* name, int n,
               std::vector<V>& out, std::string& problem, size_t vertices) {
  auto it = p.attributes.find(name);
  if (it == p.attributes.end()) return true;
  std::vector<float> f;
  if (!readFloats(m, it->second, n, f, problem)) return (problem = std::string(name) + ": " + problem), false;
  if (!finite(f)) return (problem = std::string(name) + " holds a value that is not a number"), false;
  out = pack<V>(f, n);
  // A vertex count of 0 switches this check off. POSITION is read that way because it is the
  // attribute that sets the count for the others.
  if (vertices != 0 && out.size() != vertices)
    return (problem = std::string(name) + " has " + std::to_string(out.size()) + " entries for " +
                      std::to_string(vertices) + " positions"),
           false;
  return true;
}

bool convertPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, MeshData& mesh,
                      std::string& problem) {
  if (p.mode != TINYGLTF_MODE_TRIANGLES) return (problem = "only triangle lists can be drawn"), false;
  std::vector<glm::vec3> pos;
  if (!attribute(m, p, "POSITION", 3, pos, problem, 0)) return false;
  // Catches a missing POSITION and an empty one alike. From here on n is above 0, which the later
  // attribute calls need, as 0 would turn off their count check.
  if (pos.empty()) return (problem = "a primitive has no positions"), false;
  const size_t n = pos.size();
  for (auto& v : pos) v = mirror(v);
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> tangents;
  std::vector<glm::vec2> uvs;
  if (!attribute(m, p, "NORMAL", 3, normals, problem, n) || !attribute(m, p, "TANGENT", 4, tangents, problem, n) ||
      !attribute(m, p, "TEXCOORD_0", 2, uvs, problem, n))
    return false;
  for (auto& v : normals) v = mirror(v);
  // Mirroring flips the handedness of the tangent frame as well.
  for (auto& t : tangents) t = {-t.x, t.y, t.z, -t.w};
  // glTF puts v = 0 at the top of the image and the engine at the bottom, so 0.25 becomes 0.75.
  for (auto& uv : uvs) uv.y = 1.0f - uv.y;
  std::vector<Color> colors;
  if (auto it = p.attributes.find("COLOR_0"); it != p.attributes.end()) {
    // Colours may come with or without alpha; three components are widened with an alpha of 1 so
    // that one conversion below serves both.
    const int comps = componentsOf(m.accessors.at(static_cast<size_t>(it->second)).type) == 3 ? 3 : 4;
    std::vector<glm::vec4> c4;
    if (comps == 3) {
      std::vector<glm::vec3> c3;
      if (!attribute(m, p, "COLOR_0", 3, c3, problem, n)) return false;
      for (auto& c : c3) c4.emplace_back(c, 1.0f);
    } else if (!attribute(m, p, "COLOR_0", 4, c4, problem, n)) {
      return false;
    }
    colors.reserve(n);
    // glTF vertex colours are linear while the mesh keeps sRGB, so 0.5 is stored as about 0.735.
    // Alpha is coverage, not light, and stays as it is.
    for (auto& c : c4) colors.push_back({linearToSrgb(c.x), linearToSrgb(c.y), linearToSrgb(c.z), c.w});
  }
  std::vector<glm::u16vec4> joints;
  std::vector<glm::vec4> weights;
  if (auto it = p.attributes.find("JOINTS_0"); it != p.attributes.end()) {
    std::vector<uint32_t> j;
    if (!readUints(m, it->second, 4, j, problem)) return (problem = "JOINTS_0: " + problem), false;
    // readUints returns a flat list, four entries per vertex, hence n * 4. Weights are required
    // with joints, but weights on their own are ignored.
    if (j.size() != n * 4) return (problem = "JOINTS_0 does not match the positions"), false;
    if (!attribute(m, p, "WEIGHTS_0", 4, weights, problem, n)) return false;
    if (weights.empty()) return (problem = "JOINTS_0 without WEIGHTS_0"), false;
    joints.resize(n);
    // Large joint numbers are clamped, not cut to 16 bits: 65536 would wrap to 0 and pass for a
    // real joint, whereas 65535 remains high enough for checkSkinnedMeshes to notice in a skin of
    // ordinary size.
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < 4; ++c) joints[i][c] = static_cast<uint16_t>(std::min<uint32_t>(j[i * 4 + static_cast<size_t>(c)], 65535));
    size_t off = 0;
    for (auto& w : weights) {
      // Negative weights are raised to 0 before the sum is taken. Four weights of 0.5 add up to 2
      // and become 0.25 each; a vertex with no weight at all follows the joint in its first slot,
      // which also avoids a division by zero.
      w = glm::max(w, glm::vec4(0.0f));
      const float sum = w.x + w.y + w.z + w.w;
      if (std::abs(sum - 1.0f) > 1e-3f) ++off;
      w = sum > 1e-6f ? w / sum : glm::vec4(1, 0, 0, 0);
    }
    // Exporters round weights; a sum far from one is a fault of the file, mended here.
    if (off > 0)
      log::error("model \"", mesh.name(), "\": the weights of ", off, " of ", n,
                 " vertices do not sum to 1; normalised");
  }
  std::vector<uint32_t> indices;
  if (p.indices >= 0) {
    if (!readUints(m, p.indices, 1, indices, problem)) return (problem = "indices: " + problem), false;
  } else {
    // Without an index accessor the vertices are taken in file order, three to a triangle, so the
    // checks and the winding swap below work on both kinds of primitive.
    indices.resize(n);
    for (size_t i = 0; i < n; ++i) indices[i] = static_cast<uint32_t>(i);
  }
  if (indices.size() % 3 != 0) return (problem = "the index count is not a multiple of 3"), false;
  // Checked before the mesh gets the list, since a larger index would reach past the vertex arrays
  // when normals are calculated or the mesh is drawn.
  for (uint32_t i : indices)
    if (i >= n) return (problem = "index " + std::to_string(i) + " is past the " + std::to_string(n) + " vertices"), false;
  // Both conventions put a front face's cross(b - a, c - a) towards the viewer; the mirror turns
  // that product around, so each triangle's winding turns with it.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
  // Positions and indices go in first because recalculateNormals has nothing else to work from.
  // The indices are already rewound at this point, so calculated normals face the same way as
  // mirrored ones from the file.
  mesh.setPositions(std::move(pos));
  mesh.setIndices(std::move(indices));
  if (normals.empty())
    mesh.recalculateNormals();
  else
    mesh.setNormals(std::move(normals));
  mesh.setUvs(std::move(uvs));
  mesh.setColors(std::move(colors));
  mesh.setTangents(std::move(tangents));
  mesh.setSkin(std::move(joints), std::move(weights));
  return true;
}

// The caller must make sure that f holds at least (i + 1) * 16 floats; convertSkins compares the
// counts before calling.
glm::mat4 matrixAt(const std::vector<float>& f, size_t i) {
  glm::mat4 out;
  std::memcpy(&out[0][0], &f[i * 16], sizeof(float) * 16);  // column-major in both
  return out;
}

}  // namespace

// The sRGB transfer curve: a straight line near black, a power curve above it. The clamp keeps
// negative input away from pow, and it flattens values brighter than 1 to 1.
float linearToSrgb(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

// Appends the components of all elements to one flat list, so two vec3 elements give six floats.
// walk finishes its checks before the first callback, so out is empty after a failure.
bool readFloats(const tinygltf::Model& m, int index, int components, std::vector<float>& out,
                std::string& problem) {
  out.clear();
  return walk(m, index, components, problem, [&](const unsigned char* p, int type, bool normalized) {
    const int size = bytesOf(type);
    for (int c = 0; c < components; ++c) out.push_back(component(p + c * size, type, normalized));
  });
}

// Accepts the three unsigned types and nothing else, because a float or signed index would
// silently change its value. The callback cannot stop walk, so a wrong type is remembered in ok
// and reported at the end.
bool readUints(const tinygltf::Model& m, int index, int components, std::vector<uint32_t>& out,
               std::string& problem) {
  out.clear();
  bool ok = true;
  const bool walked = walk(m, index, components, problem, [&](const unsigned char* p, int type, bool) {
    for (int c = 0; c < components; ++c) {
      const unsigned char* q = p + c * bytesOf(type);
      switch (type) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out.push_back(load<uint8_t>(q)); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: out.push_back(load<uint16_t>(q)); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: out.push_back(load<uint32_t>(q)); break;
        default: ok = false;
      }
    }
  });
  // Written only when walk succeeded, so that walk's own, more exact message is not overwritten.
  if (walked && !ok) problem = "accessor " + std::to_string(index) + " does not hold unsigned integers";
  return walked && ok;
}

bool convertMeshes(const tinygltf::Model& m, ModelData& out, std::string& problem) {
  for (size_t i = 0; i < m.meshes.size(); ++i) {
    const tinygltf::Mesh& src = m.meshes[i];
    ModelMesh mesh;
    mesh.name = src.name.empty() ? "mesh" + std::to_string(i) : src.name;
    for (size_t k = 0; k < src.primitives.size(); ++k) {
      const tinygltf::Primitive& p = src.primitives[k];
      auto data = std::make_shared<MeshData>();
      // Gives each primitive a name for the log: the first of mesh "body" in model "fox" is
      // "fox/body", the second "fox/body#1".
      data->setName(out.name + "/" + mesh.name + (k ? "#" + std::to_string(k) : ""));
      if (!convertPrimitive(m, p, *data, problem)) {
        problem = "mesh \"" + mesh.name + "\" primitive " + std::to_string(k) + ": " + problem;
        return false;
      }
      // A negative material passes and is stored as it is, meaning that the primitive names none.
      // Only the upper end is checked, against the materials already in out.
      if (p.material >= static_cast<int>(out.materials.size()))
        return (problem = "mesh \"" + mesh.name + "\" names material " + std::to_string(p.material) + ", which does not exist"), false;
      mesh.primitives.push_back({std::move(data), p.material});
    }
    out.meshes.push_back(std::move(mesh));
  }
  return true;
}

bool convertNodes(const tinygltf::Model& m, ModelData& out, std::string& problem) {
  const int count = static_cast<int>(m.nodes.size());
  // Sized at once and kept in file order, so the node numbers used by children, skins, channels
  // and scenes stay valid as indices into out.nodes.
  out.nodes.resize(m.nodes.size());
  for (int i = 0; i < count; ++i) {
    const tinygltf::Node& src = m.nodes[static_cast<size_t>(i)];
    ModelNode& node = out.nodes[static_cast<size_t>(i)];
    node.name = src.name.empty() ? "node" + std::to_string(i) : src.name;
    // Negative numbers mean no mesh or no skin and pass. Meshes are compared with the converted
    // list, but skins with the file's list, so skins may be converted later.
    if (src.mesh >= static_cast<int>(out.meshes.size()) || src.skin >= static_cast<int>(m.skins.size()))
      return (problem = "node \"" + node.name + "\" names a mesh or skin that does not exist"), false;
    node.mesh = src.mesh;
    node.skin = src.skin;
    if (src.matrix.size() == 16) {
      glm::mat4 mat;
      // The file lists the matrix column by column: k = 13 lands in column 13 / 4 = 3, row 13 % 4
      // = 1, the y of the translation.
      for (int k = 0; k < 16; ++k) mat[k / 4][k % 4] = static_cast<float>(src.matrix[static_cast<size_t>(k)]);
      // The whole matrix is mirrored before it is taken apart, so position, rotation and scale
      // come out in the engine's frame and must not be mirrored again.
      mat = mirror(mat);
      node.position = glm::vec3(mat[3]);
      node.scale = {glm::length(glm::vec3(mat[0])), glm::length(glm::vec3(mat[1])), glm::length(glm::vec3(mat[2]))};
      // Column lengths carry no sign, and a quaternion cannot hold a reflection. A negative
      // determinant is therefore moved into scale.x: diag(-1, 1, 1) gives scale (-1, 1, 1) and
      // leaves the identity as rotation.
      if (glm::determinant(glm::mat3(mat)) < 0.0f) node.scale.x = -node.scale.x;
      glm::mat3 r(glm::vec3(mat[0]) / node.scale.x, glm::vec3(mat[1]) / node.scale.y, glm::vec3(mat[2]) / node.scale.z);
      node.rotation = glm::normalize(glm::quat_cast(r));
    } else {
      if (src.translation.size() == 3)
        node.position = mirror(glm::vec3(src.translation[0], src.translation[1], src.translation[2]));
      // glTF stores a quaternion as x, y, z, w while this glm constructor takes w first, hence
      // element 3 in front.
      if (src.rotation.size() == 4)
        node.rotation = mirror(glm::normalize(glm::quat(static_cast<float>(src.rotation[3]), static_cast<float>(src.rotation[0]),
                                                        static_cast<float>(src.rotation[1]), static_cast<float>(src.rotation[2]))));
      // Scale needs no mirroring, because flipping the x axis leaves a factor along x, y or z
      // unchanged.
      if (src.scale.size() == 3) node.scale = glm::vec3(src.scale[0], src.scale[1], src.scale[2]);
    }
    for (int c : src.children) {
      if (c < 0 || c >= count || c == i) return (problem = "node \"" + node.name + "\" has a child that does not exist"), false;
      node.children.push_back(c);
    }
  }
  // Each node may have one parent, and the links may not loop (a loop would hang every walk).
  for (int i = 0; i < count; ++i)
    for (int c : out.nodes[static_cast<size_t>(i)].children) {
      ModelNode& child = out.nodes[static_cast<size_t>(c)];
      // The parent is still -1 until a link claims the node, so this also catches a child listed
      // twice by the same node.
      if (child.parent != -1) return (problem = "node \"" + child.name + "\" has two parents"), false;
      child.parent = i;
    }
  for (int i = 0; i < count; ++i) {
    int steps = 0;
    // Without a loop a node has at most count - 1 ancestors, so climbing more than count steps
    // proves one. With three nodes the longest honest climb is two steps.
    for (int p = out.nodes[static_cast<size_t>(i)].parent; p != -1; p = out.nodes[static_cast<size_t>(p)].parent)
      if (++steps > count) return (problem = "the node tree loops through \"" + out.nodes[static_cast<size_t>(i)].name + "\""), false;
  }
  if (!m.scenes.empty()) {
    // A missing or out-of-range default scene falls back to the first one.
    const size_t scene = m.defaultScene >= 0 && static_cast<size_t>(m.defaultScene) < m.scenes.size()
                             ? static_cast<size_t>(m.defaultScene) : 0;
    // Just the chosen scene's nodes become roots. Nodes outside it stay in out.nodes, so that
    // indices hold, but are not reached from the roots.
    for (int r : m.scenes[scene].nodes) {
      if (r < 0 || r >= count || out.nodes[static_cast<size_t>(r)].parent != -1)
        return (problem = "the scene names a node that does not exist or is not a root"), false;
      out.roots.push_back(r);
    }
  } else {
    // A file without scenes shows everything: each node without a parent becomes a root.
    for (int i = 0; i < count; ++i)
      if (out.nodes[static_cast<size_t>(i)].parent == -1) out.roots.push_back(i);
  }
  return true;
}

bool convertSkins(const tinygltf::Model& m, ModelData& out, std::string& problem) {
  const int nodes = static_cast<int>(out.nodes.size());
  for (const tinygltf::Skin& src : m.skins) {
    ModelSkin skin;
    skin.name = src.name;
    for (int j : src.joints) {
      if (j < 0 || j >= nodes) return (problem = "skin \"" + src.name + "\" names a joint that does not exist"), false;
      skin.joints.push_back(j);
    }
    // A negative skeleton passes and means that the skin names none.
    if (src.skeleton >= nodes) return (problem = "skin \"" + src.name + "\" names a skeleton that does not exist"), false;
    skin.skeleton = src.skeleton;
    // The identity stands in when the file gives no matrices, so the list matches the joints in
    // length either way.
    skin.inverseBindMatrices.assign(skin.joints.size(), glm::mat4(1.0f));
    if (src.inverseBindMatrices >= 0) {
      std::vector<float> f;
      if (!readFloats(m, src.inverseBindMatrices, 16, f, problem))
        return (problem = "skin \"" + src.name + "\": " + problem), false;
      // Extra matrices are tolerated and ignored; what matters is that each joint has one, since
      // matrixAt does no bounds check of its own.
      if (f.size() / 16 < skin.joints.size() || !finite(f))
        return (problem = "skin \"" + src.name + "\" has fewer inverse bind matrices than joints"), false;
      // The bind matrices get the same mirror as nodes and vertices; otherwise joint transforms
      // and mesh would disagree about the x axis.
      for (size_t k = 0; k < skin.joints.size(); ++k) skin.inverseBindMatrices[k] = mirror(matrixAt(f, k));
    }
    out.skins.push_back(std::move(skin));
  }
  return true;
}

// Runs after the nodes and skins are converted, because joint numbers in a mesh can be judged only
// against the skin that a node pairs with it. Indexes skins and meshes unchecked, relying on the
// test in convertNodes.
void checkSkinnedMeshes(ModelData& out) {
  for (const ModelNode& node : out.nodes) {
    if (node.mesh < 0 || node.skin < 0) continue;
    const size_t joints = out.skins[static_cast<size_t>(node.skin)].joints.size();
    for (ModelPrimitive& prim : out.meshes[static_cast<size_t>(node.mesh)].primitives) {
      const MeshData& mesh = *prim.mesh;
      size_t bad = 0;
      for (const glm::u16vec4& j : mesh.joints())
        if (j.x >= joints || j.y >= joints || j.z >= joints || j.w >= joints) ++bad;
      // Meshes in order keep their shared data; only a faulty one is copied.
      if (bad == 0) continue;
      // The weight on a joint the skin does not have goes to the vertex's other joints.
      std::vector<glm::u16vec4> js = mesh.joints();
      std::vector<glm::vec4> ws = mesh.weights();
      for (size_t i = 0; i < js.size(); ++i) {
        // The emptied slot points at joint 0, so that the index is valid even though its weight is
        // 0.
        for (int c = 0; c < 4; ++c)
          if (js[i][c] >= joints) js[i][c] = 0, ws[i][c] = 0;
        // Rescales what is left: in a skin of 10 joints, weights 0.6 on joint 2 and 0.4 on joint
        // 12 become 0.6 and 0, then 1 and 0. If nothing is left, the first slot takes the full
        // weight.
        const float sum = ws[i].x + ws[i].y + ws[i].z + ws[i].w;
        ws[i] = sum > 1e-6f ? ws[i] / sum : glm::vec4(1, 0, 0, 0);
      }
      // The repair is made on a copy, as other holders of the shared mesh may still be using the
      // old data.
      auto fixed = std::make_shared<MeshData>(mesh);
      fixed->setSkin(std::move(js), std::move(ws));
      log::error("model \"", mesh.name(), "\": ", bad, " vertices name a joint past the skin's ", joints,
                 "; their weight goes to the vertex's other joints");
      // Comes after the log line on purpose: mesh refers to the old object, which this assignment
      // may free.
      prim.mesh = std::move(fixed);
    }
  }
}

bool convertAnimations(const tinygltf::Model& m, ModelData& out, std::string& problem) {
  for (size_t a = 0; a < m.animations.size(); ++a) {
    const tinygltf::Animation& src = m.animations[a];
    ModelAnimation anim;
    anim.name = src.name.empty() ? "animation" + std::to_string(a) : src.name;
    // why may be problem itself; that works because the new text is built in full before it is
    // assigned.
    auto fail = [&](const std::string& why) { return (problem = "animation \"" + anim.name + "\": " + why), false; };
    for (const tinygltf::AnimationSampler& s : src.samplers) {
      AnimationSampler sampler;
      if (!readFloats(m, s.input, 1, sampler.times, problem)) return fail(problem);
      // Equal neighbouring times are allowed, so a reader of these keys must expect a gap of 0
      // between two of them.
      if (!finite(sampler.times) || !std::is_sorted(sampler.times.begin(), sampler.times.end()))
        return fail("key times are not ascending numbers");
      // Any other name than these two, including an unknown one, is treated as linear.
      sampler.interpolation = s.interpolation == "STEP"          ? AnimationInterpolation::Step
                              : s.interpolation == "CUBICSPLINE" ? AnimationInterpolation::CubicSpline
                                                                 : AnimationInterpolation::Linear;
      if (s.output < 0 || static_cast<size_t>(s.output) >= m.accessors.size()) return fail("a sampler has no output");
      const int comps = componentsOf(m.accessors[static_cast<size_t>(s.output)].type);
      // Lets through one to four components, which is what fits the vec4 filled below; matrices
      // count 16 or 0 and are refused.
      if (comps < 1 || comps > 4) return fail("a sampler's output is not a scalar or vector");
      std::vector<float> f;
      if (!readFloats(m, s.output, comps, f, problem) || !finite(f)) return fail(problem.empty() ? "bad values" : problem);
      // Every value is widened to a vec4 with zeros, so a translation (1, 2, 3) is kept as (1, 2,
      // 3, 0) and all samplers share one type.
      for (size_t i = 0; i + static_cast<size_t>(comps) <= f.size(); i += static_cast<size_t>(comps)) {
        glm::vec4 v(0.0f);
        for (int c = 0; c < comps; ++c) v[c] = f[i + static_cast<size_t>(c)];
        sampler.values.push_back(v);
      }
      // A cubic spline stores an in-tangent, a value and an out-tangent for each key, so 4 keys
      // need 12 values where step and linear need 4.
      const size_t perKey = sampler.interpolation == AnimationInterpolation::CubicSpline ? 3 : 1;
      if (sampler.values.size() != sampler.times.size() * perKey) return fail("values and key times differ in number");
      // The animation lasts until the latest key of any sampler; shorter samplers do not cut it
      // off.
      if (!sampler.times.empty()) anim.duration = std::max(anim.duration, sampler.times.back());
      anim.samplers.push_back(std::move(sampler));
    }
    // One flag for each sampler, since channels refer to samplers by index and several may share
    // one. A second flip would undo the first: x = 2 becomes -2 and then 2 again.
    std::vector<bool> mirrored(anim.samplers.size(), false);
    for (const tinygltf::AnimationChannel& c : src.channels) {
      AnimationChannel ch;
      if (c.sampler < 0 || static_cast<size_t>(c.sampler) >= anim.samplers.size()) return fail("a channel names no sampler");
      // A channel without a target node arrives with a negative number and fails the whole
      // conversion; it is not skipped.
      if (c.target_node < 0 || static_cast<size_t>(c.target_node) >= out.nodes.size()) return fail("a channel names no node");
      ch.sampler = c.sampler;
      ch.node = c.target_node;
      if (c.target_path == "translation") ch.path = AnimationPath::Translation;
      else if (c.target_path == "rotation") ch.path = AnimationPath::Rotation;
      else if (c.target_path == "scale") ch.path = AnimationPath::Scale;
      else if (c.target_path == "weights") ch.path = AnimationPath::Weights;
      else return fail("unknown channel path \"" + c.target_path + "\"");
      // Translation and rotation keys (and their tangents) move into the engine's frame.
      // A sampler shared by two channels moves once.
      AnimationSampler& s = anim.samplers[static_cast<size_t>(ch.sampler)];
      if (!mirrored[static_cast<size_t>(ch.sampler)] && ch.path == AnimationPath::Translation)
        for (auto& v : s.values) v.x = -v.x;
      // Mirroring along x keeps turns about x and reverses those about y and z. A quarter turn
      // about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707), the same turn the other way.
      if (!mirrored[static_cast<size_t>(ch.sampler)] && ch.path == AnimationPath::Rotation)
        for (auto& v : s.values) v = {v.x, -v.y, -v.z, v.w};
      mirrored[static_cast<size_t>(ch.sampler)] = true;
      anim.channels.push_back(ch);
    }
    out.animations.push_back(std::move(anim));
  }
  return true;
}

}  // namespace eng::gltf
