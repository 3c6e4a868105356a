// The file form of meshes: {"mesh": {"generator": "box", "size": [1, 2, 1]}} for a generated
// one, {"mesh": "Meshes/Rock"} for one registered by name, {"mesh": {"model": "Models/Rock",
// "node": "Rock"}} for a model file baked into one mesh ("node" optional), null for none. A
// description that cannot make a mesh is a problem of the file, like a dangling reference: a
// level whose ground is missing is not worth starting. A model file that is missing or broken
// is an asset problem instead (the checker names it; a game run shows the stand-in box).
#include <cmath>
#include <cstdint>

#include "engine/render/mesh_asset.h"
#include "engine/render/model_asset.h"
#include "engine/scene/asset_name_field.h"
#include "engine/resources/resources.h"
#include "engine/scene/read_context.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"

namespace eng {
namespace {

constexpr const char* kExpected =
    "expected {\"mesh\": {\"generator\": NAME, ...}}, {\"mesh\": \"NAME\"} or null, got ";

bool readParam(std::string_view key, const JsonIn& value, MeshParam& out, ReadContext& ctx) {
  out.name = std::string(key);
  if (value.isNumber()) {
    out.values = {value.number()};
    return true;
  }
  if (!value.isArray() || value.size() == 0)
    return ctx.fail(value, "expected a number or a list of numbers, got " + value.describe());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const JsonIn item = value.at(i);
    if (!item.isNumber()) return ctx.fail(item, "expected a number, got " + item.describe());
    out.values.push_back(item.number());
  }
  return true;
}

bool readModelMesh(const JsonIn& desc, MeshAsset& out, ReadContext& ctx) {
  bool ok = true;
  desc.forEachMember([&](std::string_view key, const JsonIn& v) {
    if (key != "model" && key != "node") ok = ctx.fail(v, "unknown key in a model mesh (model, node)") && ok;
  });
  const JsonIn name = desc.member("model");
  if (!name.isString()) return ctx.fail(name, "expected a model's resource name, got " + name.describe());
  if (auto problem = resourceNameProblem(name.string()))
    return ctx.fail(name, "model name refused (" + std::string(*problem) + "): " + name.describe());
  std::string node;
  if (desc.has("node")) {
    const JsonIn n = desc.member("node");
    if (!n.isString()) return ctx.fail(n, "expected a node name, got " + n.describe());
    node = std::string(n.string());
  }
  if (!ok) return false;
  std::string why;
  if (!ModelAsset::tryLoad(name.string(), &why) &&
      !ctx.missingAsset(name, "model \"" + std::string(name.string()) + "\" not loaded: " + why))
    return false;
  const ModelAsset model = ModelAsset::load(name.string());
  out = MeshAsset::fromModel(model, node, &why);
  if (!out) return ctx.fail(desc.member("node"), why);
  return true;
}

bool readGenerated(const JsonIn& desc, MeshAsset& out, ReadContext& ctx) {
  if (desc.has("model")) return readModelMesh(desc, out, ctx);
  if (!desc.has("generator")) return ctx.fail(desc, "a generated mesh needs \"generator\"");
  const JsonIn gen = desc.member("generator");
  if (!gen.isString()) return ctx.fail(gen, "expected a generator name, got " + gen.describe());
  std::vector<MeshParam> params;
  bool ok = true;
  desc.forEachMember([&](std::string_view key, const JsonIn& value) {
    if (key == "generator" || !ok) return;
    MeshParam p;
    ok = readParam(key, value, p, ctx);
    params.push_back(std::move(p));
  });
  if (!ok) return false;
  std::string problem;
  out = MeshAsset::generate(gen.string(), std::move(params), &problem);
  if (!out) return ctx.fail(desc, problem);
  return true;
}

bool readMesh(const JsonIn& in, MeshAsset& out, ReadContext& ctx) {
  if (in.isNull()) {
    out = MeshAsset();
    return true;
  }
  if (!in.isObject() || in.size() != 1 || !in.has("mesh")) return ctx.fail(in, kExpected + in.describe());
  const JsonIn desc = in.member("mesh");
  if (desc.isObject()) return readGenerated(desc, out, ctx);
  if (!desc.isString()) return ctx.fail(desc, kExpected + in.describe());
  if (auto problem = resourceNameProblem(desc.string()))
    return ctx.fail(desc, "mesh name refused (" + std::string(*problem) + "): " + desc.describe());
  std::string problem;
  out = MeshAsset::named(desc.string(), &problem);
  if (!out) return ctx.fail(desc, problem);
  return true;
}

// Whole numbers (sizes, counts, seeds) are written as integers, as people write them.
void writeNumber(double v, JsonOut out) {
  if (v == std::floor(v) && std::fabs(v) < 9e15)
    out.integer(static_cast<std::int64_t>(v));
  else
    out.number(v);
}

void writeMesh(const MeshAsset& mesh, JsonOut out, WriteContext& ctx) {
  if (!mesh) {
    out.null();
    return;
  }
  if (!mesh.meshName().empty()) {
    out.member("mesh").string(mesh.meshName());
    return;
  }
  if (!mesh.modelName().empty()) {
    JsonOut desc = out.member("mesh");
    desc.member("model").string(mesh.modelName());
    if (!mesh.modelNode().empty()) desc.member("node").string(mesh.modelNode());
    return;
  }
  if (mesh.generator().empty()) {
    ctx.problem("a mesh made in code (\"" + mesh->name() + "\") has no file form");
    out.null();
    return;
  }
  JsonOut desc = out.member("mesh");
  desc.member("generator").string(mesh.generator());
  for (const MeshParam& p : mesh.params()) {
    JsonOut value = desc.member(p.name);
    if (p.values.size() == 1) {
      writeNumber(p.values[0], value);
      continue;
    }
    value.array();
    for (double v : p.values) writeNumber(v, value.append());
  }
}

}  // namespace

FARSHOT_REGISTER(MeshAssetJson) { registerJsonKind<MeshAsset>("mesh", readMesh, writeMesh); }

}  // namespace eng
