// The file form of UI sprites, {"sprite": "UI/Button"}: a texture under resources/ shown
// whole, through UiAssets. A missing one does not reject the file in a game run: the image
// shows the magenta stand-in and one error line names it, so a screen with one lost sprite
// still works; the content checker reports it as a problem of the file.
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/asset_name_field.h"
#include "engine/scene/read_context.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"
#include "engine/ui/ui_assets.h"

namespace eng {
namespace {

using SpritePtr = std::shared_ptr<const Sprite>;

bool readSprite(const JsonIn& in, SpritePtr& out, ReadContext& ctx) {
  if (in.isNull()) {
    out = nullptr;
    return true;
  }
  if (!in.isObject() || in.size() != 1 || !in.has("sprite"))
    return ctx.fail(in, "expected {\"sprite\": \"UI/NAME\"} or null, got " + in.describe());
  const JsonIn name = in.member("sprite");
  if (!name.isString()) return ctx.fail(name, "expected a sprite's resource name, got " + name.describe());
  if (auto problem = resourceNameProblem(name.string()))
    return ctx.fail(name, "resource name refused (" + std::string(*problem) + "): " + name.describe());
  if (!UiAssets::trySprite(name.string()) &&
      !ctx.missingAsset(name, missingAssetText("sprite", name.string(), "resources/", ".png")))
    return false;
  out = UiAssets::sprite(name.string());
  return true;
}

void writeSprite(const SpritePtr& sprite, JsonOut out, WriteContext&) {
  if (!sprite) {
    out.null();
    return;
  }
  out.member("sprite").string(sprite->name());
}

}  // namespace

FARSHOT_REGISTER(UiSpriteJson) { registerJsonKind<SpritePtr>("sprite", readSprite, writeSprite); }

}  // namespace eng
