/*
 * Finds or builds the mesh behind a MeshAsset and records in the asset how it was described. A
 * generator request is checked against a static table, filled up with defaults and turned into a
 * text key; the mesh is built only when the weak cache holds no live one under that key. Baking a
 * model walks its nodes, appends their primitives to one set of vertex streams and uses the same
 * cache. Registered meshes sit in a second map that owns them. A request that fails returns an
 * empty asset and puts the reason in the caller's string when one is given.
 */
#include "engine/render/mesh_asset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/render/mesh_generators.h"
#include "engine/render/model_asset.h"

namespace eng {
namespace {

// One parameter of a generator: how many numbers, their defaults and the range a file may ask
// for. The upper limits on counts keep a typo ("resolution": 100000) from building a mesh that
// takes minutes and gigabytes.
struct ParamSpec {
  const char* name;
  std::vector<double> defaults;  // its size is the parameter's length
  // Both limits are inclusive and apply to each number of the parameter on its own, so a size of 0
  // is accepted.
  double min;
  double max;
  bool integer;
};

using Values = std::vector<std::vector<double>>;  // per ParamSpec, in table order

struct GeneratorSpec {
  const char* name;
  std::vector<ParamSpec> params;
  // Reads its numbers by position, v[parameter][component], with no checks of its own. Reordering
  // params therefore means changing the lambda too; generate() makes sure every list has the
  // length of its defaults.
  std::function<MeshData(const Values&)> build;
};

constexpr double kBig = 1e6;  // world units: nothing in a level is larger

// Exact for the integer parameters: generate() has already refused fractions, and their table
// limits fit an int.
int asInt(double v) { return static_cast<int>(v); }
float asFloat(double v) { return static_cast<float>(v); }

// The table is built on the first call and never changes, so pointers to its entries, such as
// those findGenerator returns, stay valid.
const std::vector<GeneratorSpec>& generators() {
  static const std::vector<GeneratorSpec> table = {
      {"box",
       {{"size", {1, 1, 1}, 0, kBig, false}},
       [](const Values& v) {
         return meshgen::box({asFloat(v[0][0]), asFloat(v[0][1]), asFloat(v[0][2])});
       }},
      {"sphere",
       {{"radius", {0.5}, 0, kBig, false}, {"segments", {24}, 3, 256, true}, {"rings", {16}, 2, 256, true}},
       [](const Values& v) { return meshgen::sphere(asFloat(v[0][0]), asInt(v[1][0]), asInt(v[2][0])); }},
      {"cylinder",
       {{"radius", {0.5}, 0, kBig, false}, {"height", {2}, 0, kBig, false}, {"segments", {24}, 3, 256, true}},
       [](const Values& v) { return meshgen::cylinder(asFloat(v[0][0]), asFloat(v[1][0]), asInt(v[2][0])); }},
      {"cone",
       {{"radius", {0.5}, 0, kBig, false}, {"height", {1}, 0, kBig, false}, {"segments", {24}, 3, 256, true}},
       [](const Values& v) { return meshgen::cone(asFloat(v[0][0]), asFloat(v[1][0]), asInt(v[2][0])); }},
      {"capsule",
       {{"radius", {0.5}, 0, kBig, false},
        {"height", {2}, 0, kBig, false},
        {"segments", {24}, 3, 256, true},
        {"capRings", {8}, 1, 128, true}},
       [](const Values& v) {
         return meshgen::capsule(asFloat(v[0][0]), asFloat(v[1][0]), asInt(v[2][0]), asInt(v[3][0]));
       }},
      {"plane",
       {{"size", {10, 10}, 0, kBig, false}, {"subdivisions", {1}, 1, 1024, true}},
       [](const Values& v) {
         return meshgen::plane({asFloat(v[0][0]), asFloat(v[0][1])}, asInt(v[1][0]));
       }},
      {"terrain",
       {{"size", {100, 100}, 0, kBig, false},
        {"resolution", {64}, 1, 1024, true},
        {"height", {10}, 0, kBig, false},
        {"featureScale", {3}, 0.001, 1e4, false},
        {"octaves", {4}, 1, 12, true},
        {"seed", {1}, 0, 4294967295.0, true}},
       [](const Values& v) {
         meshgen::TerrainParams p;
         p.size = {asFloat(v[0][0]), asFloat(v[0][1])};
         p.resolution = asInt(v[1][0]);
         p.height = asFloat(v[2][0]);
         p.featureScale = asFloat(v[3][0]);
         p.octaves = asInt(v[4][0]);
         // The seed may go up to 4294967295, which a double holds exactly but an int does not, so
         // it is converted straight to uint32_t instead of through asInt.
         p.seed = static_cast<std::uint32_t>(v[5][0]);
         return meshgen::terrain(p);
       }},
  };
  return table;
}

const GeneratorSpec* findGenerator(std::string_view name) {
  for (const auto& g : generators())
    if (name == g.name) return &g;
  return nullptr;
}

// Gives the tail of an error message: the sphere's segments read "a whole number in 3..256".
std::string describeRange(const ParamSpec& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s in %g..%g", p.integer ? "a whole number" : "a number", p.min, p.max);
  return buf;
}

// Generated meshes by canonical description; a mesh lives as long as an asset holds it.
std::map<std::string, std::weak_ptr<const MeshData>>& generatedCache() {
  static std::map<std::string, std::weak_ptr<const MeshData>> cache;
  return cache;
}

// The map holds strong references, so a registered mesh lives until it is replaced or
// unregistered. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<const MeshData>, std::less<>>& namedMeshes() {
  static std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes;
  return meshes;
}

// Writes every value, defaults included, so a plain box and a box with size 1, 1, 1 both give
// "box|1,1,1,". Seventeen significant digits tell any two different doubles apart, so nearly equal
// sizes never share a mesh.
std::string cacheKey(const GeneratorSpec& g, const Values& values) {
  std::string key = g.name;
  char buf[32];
  for (const auto& v : values) {
    key += '|';
    for (double d : v) {
      std::snprintf(buf, sizeof buf, "%.17g,", d);
      key += buf;
    }
  }
  return key;
}

}  // namespace

MeshAsset::MeshAsset(std::shared_ptr<const MeshData> data) : data_(std::move(data)) {}

MeshAsset MeshAsset::generate(std::string_view generator, std::vector<MeshParam> params,
                              std::string* problem) {
  auto refuse = [&](std::string why) {
    if (problem) *problem = std::move(why);
    return MeshAsset();
  };
  const GeneratorSpec* g = findGenerator(generator);
  if (!g) {
    std::string known;
    for (const auto& n : generatorNames()) known += (known.empty() ? "" : ", ") + n;
    return refuse("unknown mesh generator \"" + std::string(generator) + "\" (known: " + known + ")");
  }
  Values values;
  // Starting from the defaults means the loop below only has to overwrite what the caller gave.
  for (const auto& p : g->params) values.push_back(p.defaults);
  std::vector<bool> given(g->params.size(), false);
  for (const MeshParam& mp : params) {
    std::size_t i = 0;
    while (i < g->params.size() && mp.name != g->params[i].name) ++i;
    if (i == g->params.size())
      return refuse("the \"" + std::string(g->name) + "\" generator has no parameter \"" + mp.name + "\"");
    if (given[i]) return refuse("parameter \"" + mp.name + "\" given twice");
    given[i] = true;
    const ParamSpec& spec = g->params[i];
    if (mp.values.size() != spec.defaults.size())
      return refuse("parameter \"" + mp.name + "\" takes " +
                    (spec.defaults.size() == 1 ? std::string("one number")
                                               : std::to_string(spec.defaults.size()) + " numbers"));
    // The finite test is needed because NaN compares false with both limits and would pass them.
    for (double v : mp.values) {
      if (!std::isfinite(v) || v < spec.min || v > spec.max || (spec.integer && v != std::floor(v)))
        return refuse("parameter \"" + mp.name + "\" must be " + describeRange(spec));
    }
    values[i] = mp.values;
  }

  auto& cache = generatedCache();
  const std::string key = cacheKey(*g, values);
  // Indexing adds an empty entry when the key is new; locking that, or an entry whose mesh has
  // died, gives null and leads to a build.
  std::shared_ptr<const MeshData> data = cache[key].lock();
  if (!data) {
    // Dead entries are swept only on a miss, when a build is due anyway, which keeps the map from
    // growing with every description ever used. The entry for this key is spared because it is
    // filled just below.
    for (auto it = cache.begin(); it != cache.end();)
      it = it->second.expired() && it->first != key ? cache.erase(it) : std::next(it);
    data = std::make_shared<const MeshData>(g->build(values));
    cache[key] = data;
  }
  MeshAsset asset(std::move(data));
  asset.generator_ = g->name;
  // Keeps the parameters as given, not the completed values, so a written scene does not gain
  // defaults its author left out.
  asset.params_ = std::move(params);
  return asset;
}

namespace {

// Appends one primitive to the shared streams, moved by place. A non-empty stream of the source
// mesh must have one entry per vertex, since it is read with the position's index.
void appendPrimitive(const ModelData& model, const ModelPrimitive& prim, const glm::mat4& place,
                     std::vector<glm::vec3>& pos, std::vector<glm::vec3>& normals, std::vector<Color>& colors,
                     std::vector<glm::vec2>& uvs, std::vector<uint32_t>& indices) {
  const MeshData& m = *prim.mesh;
  // Taken before any vertex is added: if 100 vertices are already there, this primitive's index 2
  // becomes 102.
  const auto base = static_cast<uint32_t>(pos.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, where
  // the plain matrix would tilt them.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
  // A negative material index means none, and white leaves the vertex colours as they are.
  const Color tint = prim.material >= 0 ? model.materials[static_cast<size_t>(prim.material)].baseColor : Color::white();
  const bool flips = glm::determinant(glm::mat3(place)) < 0.0f;
  const std::vector<glm::vec3> ownNormals = m.normals().empty() ? m.computeNormals() : m.normals();
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    pos.push_back(glm::vec3(place * glm::vec4(m.positions()[i], 1.0f)));
    normals.push_back(glm::normalize(normalMatrix * ownNormals[i]));
    Color c = m.colors().empty() ? Color::white() : m.colors()[i];
    colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    uvs.push_back(m.uvs().empty() ? glm::vec2(0.0f) : m.uvs()[i]);
  }
  // A mirroring placement turns the winding; keep front faces in front.
  for (size_t t = 0; t + 2 < m.indices().size(); t += 3) {
    indices.push_back(base + m.indices()[t]);
    // With a scale of (-1, 1, 1) the determinant is -1, and triangle 0, 1, 2 is written as 0, 2,
    // 1.
    indices.push_back(base + m.indices()[t + (flips ? 2 : 1)]);
    indices.push_back(base + m.indices()[t + (flips ? 1 : 2)]);
  }
}

// Merges the node top and everything below it, or the whole model when top is negative. The
// explicit stack gives a depth-first walk; roots and children are pushed in reverse so they come
// off in their listed order.
MeshData bake(const ModelData& model, int top) {
  std::vector<glm::vec3> pos, normals;
  std::vector<Color> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  // Undoes the top node's own placement: for that node the product below is the identity, so its
  // mesh stays in its local space.
  const glm::mat4 topInverse = top >= 0 ? glm::inverse(model.nodeToModel(top)) : glm::mat4(1.0f);
  std::vector<int> stack;
  if (top >= 0) stack.push_back(top);
  else stack.assign(model.roots.rbegin(), model.roots.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    const ModelNode& node = model.nodes[static_cast<size_t>(n)];
    if (node.mesh >= 0) {
      const glm::mat4 place = topInverse * model.nodeToModel(n);
      // A node of many copies bakes every copy (its nearest level: a collider of scattered rocks).
      const size_t copies = std::max<size_t>(node.instances.size(), 1);
      // A node without instances runs once with its plain placement. An instance matrix multiplies
      // on the right, so it acts in the node's space before the node is placed.
      for (size_t c = 0; c < copies; ++c)
        for (const ModelPrimitive& prim : model.meshes[static_cast<size_t>(node.mesh)].primitives)
          if (prim.mesh)
            appendPrimitive(model, prim, node.instances.empty() ? place : place * node.instances[c], pos, normals,
                            colors, uvs, indices);
    }
    stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
  }
  MeshData out;
  out.setName(model.name + (top >= 0 ? "/" + model.nodes[static_cast<size_t>(top)].name : std::string()));
  out.setPositions(std::move(pos));
  out.setNormals(std::move(normals));
  out.setColors(std::move(colors));
  out.setUvs(std::move(uvs));
  out.setIndices(std::move(indices));
  return out;
}

}  // namespace

MeshAsset MeshAsset::fromModel(const ModelAsset& model, std::string_view node, std::string* problem) {
  if (!model) {
    if (problem) *problem = "no model";
    return {};
  }
  int top = -1;
  if (!node.empty() && !model.isStandIn() && (top = model->findNode(node)) < 0) {
    if (problem) *problem = "model \"" + model.name() + "\" has no node \"" + std::string(node) + "\"";
    return {};
  }
  auto& cache = generatedCache();
  char id[32];
  std::snprintf(id, sizeof id, "%p", static_cast<const void*>(model.data().get()));
  // The address of the model's data is part of the key, so two models loaded under one name and
  // alive together do not share a baked mesh.
  const std::string key = "model|" + model.name() + "|" + std::string(node) + "|" + id;
  std::shared_ptr<const MeshData> data = cache[key].lock();
  if (!data) {
    for (auto it = cache.begin(); it != cache.end();)
      it = it->second.expired() && it->first != key ? cache.erase(it) : std::next(it);
    data = std::make_shared<const MeshData>(bake(*model, top));
    cache[key] = data;
  }
  MeshAsset asset(std::move(data));
  asset.modelName_ = model.name();
  asset.modelNode_ = std::string(node);
  return asset;
}

MeshAsset MeshAsset::named(std::string_view name, std::string* problem) {
  auto& meshes = namedMeshes();
  auto it = meshes.find(name);
  // A name registered with a null mesh counts as missing.
  if (it == meshes.end() || !it->second) {
    if (problem) *problem = "no mesh named \"" + std::string(name) + "\"";
    return MeshAsset();
  }
  MeshAsset asset(it->second);
  asset.name_ = std::string(name);
  return asset;
}

// Assets already handed out hold their own reference and keep the old mesh; only later named()
// calls see the replacement.
void MeshAsset::registerMesh(std::string name, std::shared_ptr<const MeshData> mesh) {
  namedMeshes()[std::move(name)] = std::move(mesh);
}

// An unknown name is ignored, and assets still holding the mesh keep it alive.
void MeshAsset::unregisterMesh(std::string_view name) {
  auto& meshes = namedMeshes();
  if (auto it = meshes.find(name); it != meshes.end()) meshes.erase(it);
}

// Names come in table order, which is also the order shown in the unknown generator message.
std::vector<std::string> MeshAsset::generatorNames() {
  std::vector<std::string> names;
  for (const auto& g : generators()) names.emplace_back(g.name);
  return names;
}

}  // namespace eng
