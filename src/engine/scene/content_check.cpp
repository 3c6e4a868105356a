/*
 * Loads every template and scene below a content folder, gathers the problems as text lines and
 * prints them with a summary. Templates and scenes share one template cache, and the checks
 * registered by other code run last. Meanwhile the resource layer points at the checked folder,
 * and lost assets count as problems.
 */
#include "engine/scene/content_check.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_text.h"
#include "engine/scene/read_context.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Files under dir/sub, as '/'-separated paths relative to dir/sub, sorted for a stable report.
std::vector<std::string> filesUnder(const fs::path& dir, std::vector<std::string>& problems,
                                    const char* sub) {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path base = dir / sub;
  // A content folder without this subfolder is fine and gives an empty list.
  if (!fs::is_directory(base, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), base, ec).generic_string());
  }
  // Files found before the error are still returned and checked.
  if (ec) problems.push_back(std::string(sub) + "/: cannot list the folder: " + ec.message());
  std::sort(out.begin(), out.end());
  return out;
}

// Points the resource layer (clips and other assets named by files) at the checked folder, and
// back afterwards.
class ContentRootScope {
 public:
  // previous_ must be a copy: contentRoot() returns a reference to the very path that
  // setContentRoot() overwrites.
  explicit ContentRootScope(const fs::path& dir) : previous_(contentRoot()) {
    std::error_code ec1, ec2;
    // Both paths are normalised, so "content" and "./content" count as the same and caches are not
    // told to drop entries. If either cannot be resolved, the root is switched anyway.
    changed_ = fs::weakly_canonical(dir, ec1) != fs::weakly_canonical(previous_, ec2) || ec1 || ec2;
    if (changed_) setContentRoot(dir);
  }
  ~ContentRootScope() {
    if (changed_) setContentRoot(previous_);
  }

 private:
  fs::path previous_;
  bool changed_ = false;
};

std::vector<ContentFileCheck>& fileChecks() {
  static std::vector<ContentFileCheck> list;
  return list;
}

}  // namespace

// Adding the same check twice keeps one entry.
void addContentFileCheck(ContentFileCheck check) {
  auto& list = fileChecks();
  if (std::find(list.begin(), list.end(), check) == list.end()) list.push_back(check);
}

int checkContent(const fs::path& contentDir, std::ostream& out) {
  std::error_code ec;
  if (!fs::is_directory(contentDir, ec)) {
    out << contentDir.string() << ": content folder not found\n";
    return 1;
  }
  // An existing world is used as it is. A temporary one is declared first, so it is destroyed
  // after the cache and scenes.
  std::unique_ptr<World> ownWorld;
  if (!World::currentOrNull()) ownWorld = std::make_unique<World>();
  ContentRootScope root(contentDir);
  ReadContext::CheckingAssets strict;

  std::vector<std::string> problems;
  int templates = 0;
  int scenes = 0;
  {
    TemplateCache cache(contentDir);
    for (const std::string& file : filesUnder(contentDir, problems, "templates")) {
      if (!endsWith(file, ".json")) continue;
      ++templates;
      // Cuts the five characters of ".json": "UI/Menu.json" loads as "UI/Menu".
      cache.load(file.substr(0, file.size() - 5), problems);
    }
    for (const std::string& file : filesUnder(contentDir, problems, "scenes")) {
      if (!endsWith(file, ".json")) continue;
      if (!endsWith(file, kSceneSuffix)) {
        problems.push_back("scenes/" + file + ": not loadable: scene files are named NAME.scene.json");
        continue;
      }
      ++scenes;
      std::string text;
      std::string why;
      if (!readContentFile(contentDir / "scenes" / file, text, why)) {
        problems.push_back("scenes/" + file + ": " + why);
        continue;
      }
      // Lives for one pass only, so scenes are not loaded side by side.
      Scene scene(file.substr(0, file.size() - kSceneSuffix.size()));
      loadSceneText(text, "scenes/" + file, scene, cache, problems);
    }
  }
  // Runs while the root and strict checking still apply, but after the template cache is gone.
  for (ContentFileCheck check : fileChecks()) check(contentDir, problems);
  for (const std::string& line : problems) out << line << "\n";
  out << "content check: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
      << scenes << (scenes == 1 ? " scene" : " scenes") << " and " << templates
      << (templates == 1 ? " template" : " templates") << "\n";
  // Zero means no problems; a missing content folder returned 1 earlier.
  return static_cast<int>(problems.size());
}

}  // namespace eng
