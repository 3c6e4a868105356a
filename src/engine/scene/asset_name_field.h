#pragma once
// A std::string field that names an asset by its library name (a material): a file that gives
// a name which would leave the content folder (`..`, absolute) is refused, and while the
// content checker runs, one that names an asset that cannot be found is a problem too
// (ReadContext::missingAsset). Registered with TypeBuilder::assetName; the string stays the
// field's C++ type, so code reads and writes it as before.
#include <string>
#include <string_view>

namespace eng {

class JsonIn;
class ReadContext;

struct AssetNameKind {
  const char* what;                       // "material", for problem lines
  bool (*exists)(std::string_view name);  // under the content folder being read
  const char* filePrefix;                 // the file a name stands for: prefix + name + suffix
  const char* fileSuffix;
};

// "missing sprite "UI/Star": no resources/UI/Star.png", the checker's line for a lost asset.
std::string missingAssetText(std::string_view what, std::string_view name, std::string_view filePrefix,
                             std::string_view fileSuffix);

namespace assetname {
// Checks a value just read; false with the problem reported into `ctx`.
bool check(const AssetNameKind& kind, const std::string& value, const JsonIn& in, ReadContext& ctx);
}  // namespace assetname

}  // namespace eng
