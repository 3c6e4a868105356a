#pragma once
// A model read from a glTF 2.0 file, in engine terms: meshes (one MeshData per primitive),
// materials ready to draw (engine Materials on the lit shaders), textures, the node tree, skins
// and animation clips. Plain data: nothing here runs; the Model component turns the node tree
// into scene objects, MeshAsset can bake it into one mesh, and skinning and clip playback read
// the skins and animations.
//
// Everything is already converted to the engine's frame: glTF is right-handed (+y up, +z the
// model's front, -x its right), the engine left-handed (+x right), so x is mirrored in
// positions, normals, tangents, node transforms, inverse bind matrices and animation values.
// Mirroring turns every triangle around, so each one's second and third index swap places and
// the faces the file shows stay in front. Texture rows are bottom-up as everywhere in the engine
// (v = 1 - v of the file). Colours in materials are display (sRGB-encoded) values like every
// engine Color; glTF's linear factors are encoded on the way in.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace eng {

class MeshData;
class Material;
class Texture;

enum class ModelAlphaMode { Opaque, Mask, Blend };

// What the file said about a material, kept beside the engine Material built from it (tools,
// tests and the shaders of later passes read these).
struct ModelMaterial {
  std::string name;
  Color baseColor = Color::white();
  int baseColorTexture = -1;  // index into ModelData::textures, -1 none
  float metallic = 1.0f;
  float roughness = 1.0f;
  int metallicRoughnessTexture = -1;
  Color emissive = Color::black();
  int emissiveTexture = -1;
  int normalTexture = -1;
  ModelAlphaMode alphaMode = ModelAlphaMode::Opaque;
  float alphaCutoff = 0.5f;
  bool doubleSided = false;
  std::shared_ptr<Material> material;  // drawn by renderers; shared by every user of the model
};

struct ModelPrimitive {
  std::shared_ptr<const MeshData> mesh;
  int material = -1;  // index into ModelData::materials, -1 the default material
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelNode {
  std::string name;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;  // index into ModelData::meshes
  int skin = -1;  // index into ModelData::skins
  int parent = -1;
  std::vector<int> children;
  // Copies of the node's mesh (EXT_mesh_gpu_instancing), each placed relative to the node;
  // empty: the node shows its mesh once.
  std::vector<glm::mat4> instances;
  // Lighter stand-ins for farther away (MSFT_lod node ids, nearest first) and how far from the
  // viewer each level shows (extras "lodDistances": this node's reach, then each stand-in's,
  // metres; none: no limit).
  std::vector<int> lods;
  std::vector<float> lodDistances;
  glm::mat4 localMatrix() const;
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;                     // node indices; a vertex's joint i is joints[i]
  std::vector<glm::mat4> inverseBindMatrices;  // one per joint (identity when the file has none)
  int skeleton = -1;                           // the common root node, -1 when the file names none
};

enum class AnimationPath { Translation, Rotation, Scale, Weights };
enum class AnimationInterpolation { Linear, Step, CubicSpline };

// Key times in seconds, ascending, and their values: xyz for translation and scale, a
// quaternion (x, y, z, w) for rotation, one morph weight per vec4's x for weights. Cubic
// splines store three values per key: in-tangent, value, out-tangent.
struct AnimationSampler {
  std::vector<float> times;
  std::vector<glm::vec4> values;
  AnimationInterpolation interpolation = AnimationInterpolation::Linear;
};

struct AnimationChannel {
  int sampler = 0;
  int node = -1;
  AnimationPath path = AnimationPath::Translation;
};

struct ModelAnimation {
  std::string name;
  std::vector<AnimationSampler> samplers;
  std::vector<AnimationChannel> channels;
  float duration = 0.0f;  // the last key time of any sampler
};

struct ModelData {
  std::string name;  // the resource name ("Models/Pine") or file
  std::vector<std::shared_ptr<Texture>> textures;
  std::vector<ModelMaterial> materials;
  std::vector<ModelMesh> meshes;
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the nodes of the file's scene, in file order
  std::vector<ModelSkin> skins;
  std::vector<ModelAnimation> animations;

  // -1 when no node has that name.
  int findNode(std::string_view name) const;
  // A node's transform relative to the model's root (the product of its parents').
  glm::mat4 nodeToModel(int node) const;
  size_t triangleCount() const;
};

}  // namespace eng
