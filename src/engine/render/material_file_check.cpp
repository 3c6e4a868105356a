// The content checker's look at material files (resources/materials/**.material.json), which
// scenes name only by a string: each must read as the library reads it, and each texture it
// names must be a resource name that stays inside resources/ and has its PNG there.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/material_library.h"
#include "engine/resources/resources.h"
#include "engine/scene/content_check.h"
#include "engine/scene/json_text.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kSuffix = ".material.json";

void checkMaterialFiles(const fs::path& contentDir, std::vector<std::string>& problems) {
  const fs::path resources = contentDir / "resources";
  const fs::path base = resources / "materials";
  std::error_code ec;
  // A content folder without materials is valid and adds no problems.
  if (!fs::is_directory(base, ec)) return;
  std::vector<std::string> files;
  // The error_code overloads end the walk on a filesystem error instead of throwing.
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string rel = fs::relative(it->path(), base, ec).generic_string();
    // The strict size test skips a file called just ".material.json", whose material name would be
    // empty.
    if (it->is_regular_file(ec) && rel.size() > kSuffix.size() && rel.ends_with(kSuffix))
      files.push_back(rel);
  }
  // Directory order is unspecified, so sorting keeps the problem list in the same order on every
  // run.
  std::sort(files.begin(), files.end());
  // Without a texture library, parse fills in a placeholder for each texture, so no image is
  // loaded; the PNGs are checked below by path only.
  MaterialLibrary library(nullptr, resources.string());
  for (const std::string& rel : files) {
    const std::string shown = "resources/materials/" + rel;
    std::string text, why;
    if (!readContentFile(base / rel, text, why)) {
      problems.push_back(shown + ": " + why);
      continue;
    }
    // "ui/gold.material.json" is parsed under the name "ui/gold". Passing why makes parse hand
    // back its reason instead of logging it.
    if (!library.parse(rel.substr(0, rel.size() - kSuffix.size()), text, shown, &why)) {
      problems.push_back(shown + ": " + why);
      continue;
    }
    // Parsed a second time because the Material no longer holds the texture names. The parse above
    // has already proved that this is an object and that "textures", if present, maps keys to
    // strings, so the unchecked reads below cannot throw.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.contains("textures")) continue;
    for (const auto& [key, value] : doc["textures"].items()) {
      const std::string name = value.get<std::string>();
      const std::string where = shown + ": /textures/" + key + ": ";
      // The name is checked before it is joined to a path, so a refused name never reaches the
      // disk.
      if (auto problem = resourceNameProblem(name))
        problems.push_back(where + "texture name refused (" + std::string(*problem) + "): \"" + name + "\"");
      else if (!fs::is_regular_file(resources / (name + ".png"), ec))
        problems.push_back(where + "missing texture \"" + name + "\": no resources/" + name + ".png");
    }
  }
}

}  // namespace

FARSHOT_REGISTER(MaterialFileCheck) { addContentFileCheck(checkMaterialFiles); }

}  // namespace eng
