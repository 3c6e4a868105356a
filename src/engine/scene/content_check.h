#pragma once
// The content checker behind `farshot --check`: loads every template (templates/**.json) and
// every scene (scenes/**.scene.json) of a content folder, resolving every reference, and prints
// every problem, one line each ("scenes/Level.scene.json: /objects/2/...: reason"), then a
// summary line. Nothing it loads stays alive afterwards: it reads with its own template cache,
// in the current World or one of its own, and points the resource layer at the folder only
// while it checks.
#include <filesystem>
#include <iosfwd>

namespace eng {

// The number of problems found (0: the content is sound).
int checkContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace eng
