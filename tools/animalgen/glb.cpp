// The skinned body and its clips as a binary glTF: the joints as the node tree (the root
// "Model" and its descendants), the body as one skinned mesh on a node of its own beside it,
// and each clip as an animation of the joints. Written the standard way: the engine's left-handed
// space mirrored across x (translations and x of points negated, rotations (x, -y, -z, w),
// winding turned), colours linear.
#include <tiny_gltf.h>

#include <map>

#include "models/gltf_writer.h"
#include "skin.h"

namespace animalgen {
namespace {

using artgen::models::addAccessor;
using artgen::models::addView;
using artgen::models::appendToBuffer;

// Its own inverse, so kMirror * X * kMirror carries a whole transform X from one handedness to the
// other.
const glm::mat4 kMirror = glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));

// Appends to buffer 0, which must already exist, and returns the accessor's index. `count` is in
// elements, not floats: 10 VEC3 are 30 floats, 120 bytes, count 10. Target 0 is for data that is
// neither vertices nor indices, such as matrices and keys.
int floats(tinygltf::Model& m, const std::vector<float>& data, std::size_t count, int type, int target = 0) {
  const int view = addView(m, appendToBuffer(m.buffers[0].data, data), data.size() * 4, target);
  return addAccessor(m, view, count, type, TINYGLTF_COMPONENT_TYPE_FLOAT);
}

}  // namespace

// False when a clip names an unknown joint or the save fails; the save comes last, so the first
// case writes nothing to `path`.
bool writeAnimalGlb(const SkinnedBody& body, const Json& clips, const std::string& name, const std::string& path) {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.asset.generator = "farshot animalgen";
  m.buffers.emplace_back();
  m.buffers[0].name = name;

  // Joints go into the empty node list first, so a joint's node index equals its index in
  // body.joints; the children, the skin and the animations rely on that. Keyed by path, as names
  // like "Knee" repeat on every leg.
  std::map<std::string, int> nodeOf;
  for (std::size_t j = 0; j < body.joints.size(); ++j) {
    const Joint& joint = body.joints[j];
    tinygltf::Node n;
    n.name = joint.name;
    if (joint.position != glm::vec3(0)) n.translation = {-joint.position.x, joint.position.y, joint.position.z};
    const glm::quat q = joint.rotation;
    // glm's constructor takes w first, glTF stores it last. The identity is left out because it is
    // the default.
    if (q != glm::quat(1, 0, 0, 0)) n.rotation = {q.x, -q.y, -q.z, q.w};
    m.nodes.push_back(n);
    nodeOf[joint.path] = static_cast<int>(j);
    // A parent must come before its children in body.joints, or its node does not exist yet.
    if (joint.parent >= 0) m.nodes[static_cast<std::size_t>(joint.parent)].children.push_back(static_cast<int>(j));
  }

  std::vector<float> pos, nrm, col, wts;
  std::vector<uint8_t> jts;
  // Starts inside out so the first vertex sets both ends; measured on the mirrored points, since
  // the bounds must match what is stored.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const SkinVertex& v : body.vertices) {
    const glm::vec3 p(-v.position.x, v.position.y, v.position.z);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    pos.insert(pos.end(), {p.x, p.y, p.z});
    nrm.insert(nrm.end(), {-v.normal.x, v.normal.y, v.normal.z});
    col.insert(col.end(), {v.color.x, v.color.y, v.color.z});
    jts.insert(jts.end(), {v.joints.x, v.joints.y, v.joints.z, v.joints.w});
    wts.insert(wts.end(), {v.weights.x, v.weights.y, v.weights.z, v.weights.w});
  }
  std::vector<uint32_t> idx = body.indices;
  // Mirroring turns each triangle inside out; (0, 1, 2) becomes (0, 2, 1) to face outward again.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
  const std::size_t n = body.vertices.size();
  tinygltf::Primitive prim;
  prim.mode = TINYGLTF_MODE_TRIANGLES;
  prim.attributes["POSITION"] = floats(m, pos, n, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
  // glTF requires bounds on the POSITION accessor.
  m.accessors[static_cast<std::size_t>(prim.attributes["POSITION"])].minValues = {lo.x, lo.y, lo.z};
  m.accessors[static_cast<std::size_t>(prim.attributes["POSITION"])].maxValues = {hi.x, hi.y, hi.z};
  prim.attributes["NORMAL"] = floats(m, nrm, n, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
  prim.attributes["COLOR_0"] = floats(m, col, n, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
  // One byte per joint index, so a vertex can only refer to joints 0 to 255.
  int view = addView(m, appendToBuffer(m.buffers[0].data, jts), jts.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
  prim.attributes["JOINTS_0"] = addAccessor(m, view, n, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
  prim.attributes["WEIGHTS_0"] = floats(m, wts, n, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
  view = addView(m, appendToBuffer(m.buffers[0].data, idx), idx.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  prim.indices = addAccessor(m, view, idx.size(), TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
  tinygltf::Material mat;
  mat.name = "Coat";
  // White, because the vertex colours are multiplied by this factor.
  mat.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
  mat.pbrMetallicRoughness.metallicFactor = 0;
  mat.pbrMetallicRoughness.roughnessFactor = 0.9;
  m.materials.push_back(mat);
  prim.material = 0;
  tinygltf::Mesh mesh;
  mesh.name = name;
  mesh.primitives.push_back(prim);
  m.meshes.push_back(mesh);

  tinygltf::Skin skin;
  skin.name = name;
  // Joint 0 has to be the root; the scene below counts on it too.
  skin.skeleton = 0;
  std::vector<float> ibm;
  for (const Joint& j : body.joints) {
    // Equals the inverse of the mirrored bind. A joint bound at x = 0.5 has inverse -0.5, mirrored
    // to +0.5, which cancels its node's -0.5.
    const glm::mat4 inv = kMirror * glm::inverse(j.bind) * kMirror;
    // Both glm and glTF store matrices by columns, so the 16 floats copy straight over.
    ibm.insert(ibm.end(), &inv[0][0], &inv[0][0] + 16);
    skin.joints.push_back(static_cast<int>(&j - body.joints.data()));
  }
  skin.inverseBindMatrices = floats(m, ibm, body.joints.size(), TINYGLTF_TYPE_MAT4);
  m.skins.push_back(skin);

  // Added after the joints so their indices don't shift: with 20 joints it is node 20.
  tinygltf::Node holder;
  holder.name = "Coat";
  holder.mesh = 0;
  holder.skin = 0;
  m.nodes.push_back(holder);
  tinygltf::Scene scene;
  scene.nodes = {0, static_cast<int>(m.nodes.size() - 1)};
  m.scenes.push_back(scene);
  m.defaultScene = 0;

  for (const Json& clip : clips) {
    tinygltf::Animation anim;
    anim.name = clip["name"];
    for (const Json& ch : clip["channels"]) {
      auto node = nodeOf.find(ch["path"].get<std::string>());
      if (node == nodeOf.end()) {
        std::fprintf(stderr, "animalgen: clip %s moves %s, which is no joint\n", anim.name.c_str(),
                     ch["path"].get<std::string>().c_str());
        return false;
      }
      const bool rotation = ch["target"] == "Rotation";
      std::vector<float> times, values;
      for (const Json& t : ch["times"]) times.push_back(t.get<float>());
      for (const Json& v : ch["values"]) {
        // Negating y and z in every key leaves the dot product of neighbours unchanged, so steps
        // still go the short way. A translation drops its fourth number, which is padding.
        if (rotation)
          values.insert(values.end(), {v[0].get<float>(), -v[1].get<float>(), -v[2].get<float>(), v[3].get<float>()});
        else
          values.insert(values.end(), {-v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
      }
      tinygltf::AnimationSampler sampler;
      sampler.input = floats(m, times, times.size(), TINYGLTF_TYPE_SCALAR);
      // Times ascend, so the ends are the bounds glTF requires; a channel needs at least one key.
      m.accessors[static_cast<std::size_t>(sampler.input)].minValues = {times.front()};
      m.accessors[static_cast<std::size_t>(sampler.input)].maxValues = {times.back()};
      sampler.output = floats(m, values, times.size(), rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
      sampler.interpolation = "LINEAR";
      anim.samplers.push_back(sampler);
      tinygltf::AnimationChannel c;
      c.sampler = static_cast<int>(anim.samplers.size() - 1);
      c.target_node = node->second;
      c.target_path = rotation ? "rotation" : "translation";
      anim.channels.push_back(c);
    }
    // glTF allows no animation without channels.
    if (!anim.channels.empty()) m.animations.push_back(anim);
  }
  return artgen::models::saveGlb(m, path);
}

}  // namespace animalgen
