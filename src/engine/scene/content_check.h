#pragma once
// The content checker behind `farshot --check`: loads every template (templates/**.json) and
// every scene (scenes/**.scene.json) of a content folder, resolving every reference, and prints
// every problem, one line each ("scenes/Level.scene.json: /objects/2/...: reason"), then a
// summary line. Nothing it loads stays alive afterwards: it reads with its own template cache,
// in the current World or one of its own, and points the resource layer at the folder only
// while it checks.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {

// A check of content files that no scene reads through the registry (material files), added
// by the subsystem that owns them. It appends one line per problem ("FILE: JSON-PATH: reason").
using ContentFileCheck = void (*)(const std::filesystem::path& contentDir,
                                  std::vector<std::string>& problems);
void addContentFileCheck(ContentFileCheck check);

// The number of problems found (0: the content is sound). Assets the files name must exist
// here (ReadContext::missingAsset), though a game run only shows stand-ins for them.
int checkContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace eng
