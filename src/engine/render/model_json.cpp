// The file form of models: {"model": "Models/Pine"} or null. A missing or broken file does not
// reject the scene in a game run (the stand-in box shows, with one line); the checker names it.
#include "engine/render/model_asset.h"
#include "engine/resources/resources.h"
#include "engine/scene/read_context.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"

namespace eng {
namespace {

bool readModel(const JsonIn& in, ModelAsset& out, ReadContext& ctx) {
  if (in.isNull()) {
    out = ModelAsset();
    return true;
  }
  if (!in.isObject() || in.size() != 1 || !in.has("model"))
    return ctx.fail(in, "expected {\"model\": \"NAME\"} or null, got " + in.describe());
  const JsonIn name = in.member("model");
  if (!name.isString()) return ctx.fail(name, "expected a model's resource name, got " + name.describe());
  if (auto problem = resourceNameProblem(name.string()))
    return ctx.fail(name, "model name refused (" + std::string(*problem) + "): " + name.describe());
  std::string why;
  if (!ModelAsset::tryLoad(name.string(), &why) &&
      !ctx.missingAsset(name, "model \"" + std::string(name.string()) + "\" not loaded: " + why))
    return false;
  out = ModelAsset::load(name.string());
  return true;
}

void writeModel(const ModelAsset& model, JsonOut out, WriteContext&) {
  if (!model) {
    out.null();
    return;
  }
  out.member("model").string(model.name());
}

}  // namespace

FARSHOT_REGISTER(ModelAssetJson) { registerJsonKind<ModelAsset>("model", readModel, writeModel); }

}  // namespace eng
