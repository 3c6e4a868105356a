/*
 * Turns a built model into glTF tables and saves them as one binary file. Each part with triangles
 * is packed, mirrored, and appended to buffer 0 as float and index streams; views, accessors,
 * materials, meshes and nodes then refer to one another by their position in the model's vectors,
 * so an entry must be pushed before its index can be used. Groups of copies get one mesh and node
 * per detail level, with placements stored as instance attributes on the nearest. The finished
 * tables go to a temporary name first and are renamed at the end.
 */
#include "models/gltf_writer.h"

#include <tiny_gltf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <meshoptimizer.h>

namespace artgen::models {
namespace {

// Indices count corners just as in the source part; only the vertices shrink. Coordinates are
// still in the game's frame here, as addMesh does the mirroring.
struct Packed {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

// Shared vertices merged and reordered for the GPU's vertex cache (meshoptimizer).
Packed pack(const Part& part) {
  Packed out;
  const std::size_t n = part.vertices.size();
  std::vector<unsigned int> remap(n);
  // Vertices merge only when all their bytes agree: position, normal, colour and sway. Hard edges
  // therefore stay split: a plain box built from 36 separate corners can fall to 24, four per
  // face, but not to 8.
  const std::size_t unique = meshopt_generateVertexRemap(remap.data(), part.indices.data(), part.indices.size(),
                                                         part.vertices.data(), n, sizeof(Vertex));
  out.indices.resize(part.indices.size());
  meshopt_remapIndexBuffer(out.indices.data(), part.indices.data(), part.indices.size(), remap.data());
  out.vertices.resize(unique);
  meshopt_remapVertexBuffer(out.vertices.data(), part.vertices.data(), n, sizeof(Vertex), remap.data());
  // Triangle order is settled first, because the fetch step below lays out vertices in the order
  // the indices first use them and rewrites the indices to match. Swapping the two would undo that
  // layout's benefit.
  meshopt_optimizeVertexCache(out.indices.data(), out.indices.data(), out.indices.size(), unique);
  meshopt_optimizeVertexFetch(out.vertices.data(), out.indices.data(), out.indices.size(), out.vertices.data(),
                              unique, sizeof(Vertex));
  return out;
}

}  // namespace

// Entries are only ever appended, so a returned index stays valid while the model grows.
int addView(tinygltf::Model& m, std::size_t offset, std::size_t bytes, int target) {
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = offset;
  view.byteLength = bytes;
  view.target = target;
  m.bufferViews.push_back(view);
  return static_cast<int>(m.bufferViews.size() - 1);
}

int addAccessor(tinygltf::Model& m, int view, std::size_t count, int type, int componentType) {
  tinygltf::Accessor a;
  a.bufferView = view;
  a.count = count;
  a.type = type;
  a.componentType = componentType;
  m.accessors.push_back(a);
  return static_cast<int>(m.accessors.size() - 1);
}

bool saveGlb(tinygltf::Model& m, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder that cannot be made is not reported here; it shows up as the write below failing.
  fs::create_directories(fs::path(path).parent_path(), ec);
  // The temporary file sits in the same folder, so the rename stays on one file system, and a
  // failed write leaves any earlier file at the path as it was.
  const std::string partial = path + ".partial";
  tinygltf::TinyGLTF writer;
  // The flags embed images and buffers, turn pretty printing off and ask for binary output.
  if (!writer.WriteGltfSceneToFile(&m, partial, true, true, false, true)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
  }
  fs::rename(partial, path, ec);
  if (ec) {
    std::fprintf(stderr, "could not move %s into place: %s\n", path.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

namespace {

// The model's parts as one mesh of one primitive per part, each with its material.
tinygltf::Mesh addMesh(tinygltf::Model& m, const Model& model, const std::string& name) {
  // Buffer 0 must already exist. The reference is to the vector itself, so it survives the growth
  // that each append causes.
  std::vector<unsigned char>& buffer = m.buffers[0].data;
  tinygltf::Mesh mesh;
  mesh.name = name;
  for (const Part& part : model.parts()) {
    // Empty parts give no primitive and no material, so primitive numbers need not match part
    // numbers.
    if (part.indices.empty()) continue;
    Packed packed = pack(part);
    std::vector<float> positions, normals, colors;
    // The bounds start inside out, so the first vertex sets both of them.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Vertex& v : packed.vertices) {
      const glm::vec3 p(-v.position.x, v.position.y, v.position.z);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      positions.insert(positions.end(), {p.x, p.y, p.z});
      normals.insert(normals.end(), {-v.normal.x, v.normal.y, v.normal.z});
      // Alpha carries how freely a swaying part's vertex bends; solid parts keep it opaque.
      colors.insert(colors.end(), {v.color.x, v.color.y, v.color.z, part.material.sway > 0 ? v.sway : 1.0f});
    }
    // The mirror turns every triangle over: swap two corners to keep the fronts outside.
    for (std::size_t i = 0; i + 2 < packed.indices.size(); i += 3) std::swap(packed.indices[i + 1], packed.indices[i + 2]);

    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    const std::size_t count = packed.vertices.size();
    // Four bytes per float: 24 vertices make 72 floats and a view of 288 bytes, while the accessor
    // counts 24.
    int view = addView(m, appendToBuffer(buffer, positions), positions.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
    const int pos = addAccessor(m, view, count, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT);
    // glTF requires bounds on POSITION, and they must describe the mirrored values that were
    // stored.
    m.accessors[pos].minValues = {lo.x, lo.y, lo.z};
    m.accessors[pos].maxValues = {hi.x, hi.y, hi.z};
    prim.attributes["POSITION"] = pos;
    view = addView(m, appendToBuffer(buffer, normals), normals.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["NORMAL"] = addAccessor(m, view, count, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT);
    // Sway travels in the colour's alpha, so a white part that sways needs this flag too;
    // swayByHeight sets it.
    if (part.hasVertexColor) {
      view = addView(m, appendToBuffer(buffer, colors), colors.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
      prim.attributes["COLOR_0"] = addAccessor(m, view, count, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT);
    }
    view = addView(m, appendToBuffer(buffer, packed.indices), packed.indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    // 32-bit indices let a part hold more than 65,535 vertices.
    prim.indices = addAccessor(m, view, packed.indices.size(), TINYGLTF_TYPE_SCALAR,
                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);

    tinygltf::Material mat;
    mat.name = part.material.name;
    const glm::vec3 c = part.material.color;
    // glTF multiplies this colour by the vertex colour, so white vertices show the material's
    // colour unchanged.
    mat.pbrMetallicRoughness.baseColorFactor = {c.x, c.y, c.z, 1.0};
    mat.pbrMetallicRoughness.metallicFactor = part.material.metallic;
    mat.pbrMetallicRoughness.roughnessFactor = part.material.roughness;
    mat.doubleSided = part.material.doubleSided;
    if (part.material.sway > 0)
      mat.extras = tinygltf::Value(tinygltf::Value::Object{{"sway", tinygltf::Value(static_cast<double>(part.material.sway))}});
    m.materials.push_back(mat);
    prim.material = static_cast<int>(m.materials.size() - 1);
    mesh.primitives.push_back(prim);
  }
  return mesh;
}

int addNode(tinygltf::Model& m, const std::string& name, int mesh) {
  tinygltf::Node node;
  node.name = name;
  node.mesh = mesh;
  m.nodes.push_back(node);
  return static_cast<int>(m.nodes.size() - 1);
}

// The count is in elements, not floats: 10 rotations are 40 floats and 160 bytes, with a count of
// 10. Target 0 is passed because these are instance attributes rather than vertex data.
int addFloats(tinygltf::Model& m, const std::vector<float>& values, std::size_t count, int type) {
  const int view = addView(m, appendToBuffer(m.buffers[0].data, values), values.size() * 4, 0);
  return addAccessor(m, view, count, type, TINYGLTF_COMPONENT_TYPE_FLOAT);
}

// One node per level, the nearest holding the copies (EXT_mesh_gpu_instancing) and naming the
// others (MSFT_lod), with each level's reach in its extras.
int addCopies(tinygltf::Model& m, const Copies& copies) {
  // Needs at least one level, which writeGlb checks. Level meshes come from addMesh, which reads
  // parts only, so copies nested inside a level are not written.
  std::vector<int> nodes;
  for (std::size_t l = 0; l < copies.levels.size(); ++l) {
    const std::string name = copies.name + (l == 0 ? "" : "_LOD" + std::to_string(l));
    m.meshes.push_back(addMesh(m, *copies.levels[l], name));
    nodes.push_back(addNode(m, name, static_cast<int>(m.meshes.size() - 1)));
  }
  std::vector<float> t, r, s;
  for (const Place& p : copies.places) {
    // Into glTF's right-handed frame: mirror x (the rotation's y and z turn the other way).
    t.insert(t.end(), {-p.at.x, p.at.y, p.at.z});
    // Stored in glTF's x, y, z, w order. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0,
    // -0.707, 0, 0.707); a turn about x is unchanged.
    r.insert(r.end(), {p.rotation.x, -p.rotation.y, -p.rotation.z, p.rotation.w});
    s.insert(s.end(), {p.scale, p.scale, p.scale});
  }
  const std::size_t n = copies.places.size();
  using V = tinygltf::Value;
  V::Object attributes{{"TRANSLATION", V(addFloats(m, t, n, TINYGLTF_TYPE_VEC3))},
                       {"ROTATION", V(addFloats(m, r, n, TINYGLTF_TYPE_VEC4))},
                       {"SCALE", V(addFloats(m, s, n, TINYGLTF_TYPE_VEC3))}};
  // Taken only after the last addNode, since a push to the node vector could move its elements and
  // leave the reference dangling.
  tinygltf::Node& first = m.nodes[static_cast<std::size_t>(nodes.front())];
  first.extensions["EXT_mesh_gpu_instancing"] = V(V::Object{{"attributes", V(attributes)}});
  if (nodes.size() > 1) {
    V::Array ids;
    for (std::size_t l = 1; l < nodes.size(); ++l) ids.emplace_back(nodes[l]);
    first.extensions["MSFT_lod"] = V(V::Object{{"ids", V(ids)}});
  }
  V::Array reach;
  for (float d : copies.reach) reach.emplace_back(static_cast<double>(d));
  first.extras = V(V::Object{{"lodDistances", V(reach)}});
  // Only the nearest level joins the scene; the others are reached through the ids above,
  // otherwise they would be drawn as objects of their own.
  return nodes.front();
}

}  // namespace

bool writeGlb(const Model& model, const std::string& name, const std::string& path) {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.asset.generator = "farshot artgen";
  // Must come before addMesh and addCopies, which both append to buffer 0.
  m.buffers.emplace_back();
  m.buffers[0].name = name;
  tinygltf::Scene scene;
  // A model made only of copies gets no mesh of its own, while a wholly empty one still gets a
  // node. This mesh is the first added, hence index 0 below.
  if (model.copies().empty() || !model.parts().empty()) {
    m.meshes.push_back(addMesh(m, model, name));
    scene.nodes.push_back(addNode(m, name, 0));
  }
  for (const Copies& c : model.copies())
    if (!c.places.empty() && !c.levels.empty()) scene.nodes.push_back(addCopies(m, c));
  // Listed as used but not as required, so a loader that lacks them may still open the file.
  if (!model.copies().empty()) m.extensionsUsed = {"EXT_mesh_gpu_instancing", "MSFT_lod"};
  m.scenes.push_back(scene);
  m.defaultScene = 0;

  return saveGlb(m, path);
}

}  // namespace artgen::models
