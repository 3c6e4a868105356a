// The file form of the kit's UI material fields (the button and panel materials):
// {"material": "Olo_ButtonGrayMaterial"}, or null for "load the default on creation". A
// missing name does not reject the file in a game run: it shows magenta with one line, like a
// sprite (the content checker reports it).
#include <memory>

#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/asset_name_field.h"
#include "engine/scene/read_context.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"
#include "engine/ui/ui_assets.h"

namespace farshot {
namespace {

using MaterialPtr = std::shared_ptr<const eng::Material>;

bool readMaterial(const eng::JsonIn& in, MaterialPtr& out, eng::ReadContext& ctx) {
  if (in.isNull()) {
    out = nullptr;
    return true;
  }
  if (!in.isObject() || in.size() != 1 || !in.has("material"))
    return ctx.fail(in, "expected {\"material\": \"NAME\"} or null, got " + in.describe());
  const eng::JsonIn name = in.member("material");
  if (!name.isString() || name.string().empty())
    return ctx.fail(name, "expected a material's name, got " + name.describe());
  if (auto problem = eng::resourceNameProblem(name.string()))
    return ctx.fail(name, "resource name refused (" + std::string(*problem) + "): " + name.describe());
  if (!eng::UiAssets::tryMaterial(name.string()) &&
      !ctx.missingAsset(
          name, eng::missingAssetText("material", name.string(), "resources/materials/", ".material.json")))
    return false;
  out = eng::UiAssets::material(name.string());
  return true;
}

void writeMaterial(const MaterialPtr& material, eng::JsonOut out, eng::WriteContext&) {
  if (!material) {
    out.null();
    return;
  }
  out.member("material").string(material->name());
}

}  // namespace

FARSHOT_REGISTER(GuiMaterialJson) {
  eng::registerJsonKind<MaterialPtr>("material", readMaterial, writeMaterial);
}

}  // namespace farshot
