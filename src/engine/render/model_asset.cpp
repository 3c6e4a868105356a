/*
 * Finds models by name through one process-wide cache. tryLoad() asks the registered models first,
 * then loaded ones still in use, then remembered failures, and reads a file only when all three
 * miss. load() wraps it, logs a failing name once and substitutes the magenta box. Loaded models
 * are held weakly and so live as long as their users; registered ones are held strongly until
 * replaced or cleared.
 */
#include "engine/render/model_asset.h"

#include <array>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/render/gltf_loader.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_generators.h"
#include "engine/render/shader_library.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {

constexpr std::array<std::string_view, 2> kModelExtensions{".glb", ".gltf"};

struct Cache {
  std::uint64_t generation = 0;
  std::map<std::string, std::weak_ptr<const ModelData>, std::less<>> loaded;
  std::map<std::string, std::string, std::less<>> failed;  // name -> reason
  std::set<std::string, std::less<>> warned;                // failures already logged
  std::map<std::string, std::shared_ptr<const ModelData>, std::less<>> registered;
};

Cache& cache() {
  static Cache c;
  // Another content folder (tests, the checker) means other files under the same names.
  if (c.generation != contentRootGeneration()) {
    c.generation = contentRootGeneration();
    // Registered models are kept here, since they come from code and do not depend on the content
    // folder.
    c.loaded.clear();
    c.failed.clear();
    c.warned.clear();
  }
  return c;
}

std::shared_ptr<const ModelData> read(std::string_view name, std::string& problem) {
  if (auto refused = resourceNameProblem(name)) {
    problem = "name refused (" + std::string(*refused) + ")";
    return nullptr;
  }
  std::optional<std::filesystem::path> file = resolveResourcePath(name, kModelExtensions);
  if (!file) {
    problem = "no resources/" + std::string(name) + ".glb or .gltf";
    return nullptr;
  }
  auto model = loadGltfFile(*file, std::string(name), &problem, contentRoot() / "resources");
  if (!model) problem = file->filename().string() + ": " + problem;
  return model;
}

}  // namespace

// Built on the first call and then shared by every name that fails. Material 0, mesh 0 and root 0
// below refer to the single entries pushed here.
std::shared_ptr<const ModelData> standInModel() {
  static const std::shared_ptr<const ModelData> model = [] {
    auto m = std::make_shared<ModelData>();
    m->name = "<missing model>";
    auto box = std::make_shared<MeshData>(meshgen::box({1.0f, 1.0f, 1.0f}));
    box->setName("<missing model>");
    ModelMaterial mat;
    mat.name = "missing";
    mat.baseColor = Color::magenta();
    mat.material = std::make_shared<Material>("<missing model>", std::string(kUnlitShader));
    mat.material->setMainColor(Color::magenta());
    m->materials.push_back(std::move(mat));
    m->meshes.push_back({"box", {{std::move(box), 0}}});
    ModelNode node;
    node.name = "Missing";
    node.mesh = 0;
    m->nodes.push_back(node);
    m->roots = {0};
    return m;
  }();
  return model;
}

ModelAsset ModelAsset::tryLoad(std::string_view name, std::string* problem) {
  Cache& c = cache();
  ModelAsset asset;
  asset.name_ = std::string(name);
  if (auto it = c.registered.find(name); it != c.registered.end()) {
    asset.data_ = it->second;
    return asset;
  }
  // If the last user has let the model go, lock() gives null and the search goes on; a successful
  // read then replaces the expired entry.
  if (auto it = c.loaded.find(name); it != c.loaded.end())
    if ((asset.data_ = it->second.lock())) return asset;
  // A failure is remembered, so a bad name does not touch the disk on each use. A file added later
  // is noticed only after clearCache() or a change of content root.
  if (auto it = c.failed.find(name); it != c.failed.end()) {
    if (problem) *problem = it->second;
    return {};
  }
  std::string why;
  asset.data_ = read(name, why);
  if (!asset.data_) {
    c.failed.emplace(std::string(name), why);
    if (problem) *problem = why;
    return {};
  }
  c.loaded[std::string(name)] = asset.data_;
  return asset;
}

ModelAsset ModelAsset::load(std::string_view name) {
  std::string why;
  ModelAsset asset = tryLoad(name, &why);
  if (asset) return asset;
  // emplace() reports true only for the first insertion of a name, which limits the log to one
  // line.
  if (cache().warned.emplace(name).second)
    log::error("model \"", name, "\" not loaded: ", why, "; a magenta box stands in");
  asset.data_ = standInModel();
  // The failed tryLoad() returned an asset without a name. Setting it again keeps two different
  // missing models unequal, because operator== compares names as well as the shared box.
  asset.name_ = std::string(name);
  asset.standIn_ = true;
  return asset;
}

// Takes precedence over a file of the same name, even one already loaded; assets handed out
// earlier keep the data they hold.
void ModelAsset::registerModel(std::string name, std::shared_ptr<const ModelData> model) {
  cache().registered[std::move(name)] = std::move(model);
}

void ModelAsset::clearCache() {
  Cache& c = cache();
  c.loaded.clear();
  c.failed.clear();
  c.warned.clear();
  c.registered.clear();
}

}  // namespace eng
