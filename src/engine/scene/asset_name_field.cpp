#include "engine/scene/asset_name_field.h"

#include "engine/resources/resources.h"
#include "engine/scene/json_value.h"
#include "engine/scene/read_context.h"

namespace eng {

std::string missingAssetText(std::string_view what, std::string_view name, std::string_view filePrefix,
                             std::string_view fileSuffix) {
  std::string text = "missing ";
  text.append(what).append(" \"").append(name).append("\": no ");
  text.append(filePrefix).append(name).append(fileSuffix);
  return text;
}

namespace assetname {

bool check(const AssetNameKind& kind, const std::string& value, const JsonIn& in, ReadContext& ctx) {
  if (value.empty()) return true;
  if (auto problem = resourceNameProblem(value))
    return ctx.fail(
        in, std::string(kind.what) + " name refused (" + std::string(*problem) + "): " + in.describe());
  // Only the checker asks the library: a game run finds out when the asset is first used.
  if (!ReadContext::assetsMustExist() || kind.exists(value)) return true;
  return ctx.missingAsset(in, missingAssetText(kind.what, value, kind.filePrefix, kind.fileSuffix));
}

}  // namespace assetname
}  // namespace eng
