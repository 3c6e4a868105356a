/*
 * Finds the content folder and turns resource names into existing files below it. One process-wide
 * state holds the root: the first read fills it with the default, and a replacement also bumps a
 * counter that caches can compare. A name is checked as text before a path is built from it, then
 * tried as given, then with each extension in turn.
 */
#include "engine/resources/resources.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// No value in `root` means not looked up yet; an empty path means the search found nothing, and it
// is not repeated.
struct RootState {
  std::optional<fs::path> root;
  std::uint64_t generation = 0;
};

RootState& rootState() {
  static RootState s;
  return s;
}

}  // namespace

fs::path findContentRoot(const fs::path& programDir, const char* environment) {
  std::error_code ec;
  if (!programDir.empty()) {
    for (const fs::path& candidate : {programDir / "content", programDir / ".." / "share" / appIdentity().name})
      if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
  // A variable that is set but empty counts as unset.
  if (environment && *environment && fs::is_directory(environment, ec)) return fs::path(environment);
  return {};
}

fs::path programDirectory() {
  std::error_code ec;
  // On failure the result is an empty path, which makes findContentRoot() skip the folders beside
  // the program.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path defaultContentRoot() {
  return findContentRoot(programDirectory(), std::getenv(contentEnvironmentVariable().c_str()));
}

namespace {

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

const fs::path& contentRoot() {
  auto& s = rootState();
  // This first lookup leaves the generation alone; only setContentRoot() bumps it.
  if (!s.root) s.root = defaultContentRoot();
  return *s.root;
}

void setContentRoot(fs::path root) {
  auto& s = rootState();
  s.root = std::move(root);
  ++s.generation;
}

std::uint64_t contentRootGeneration() { return rootState().generation; }

std::optional<std::string_view> resourceNameProblem(std::string_view relative) {
  if (relative.empty()) return "empty name";
  if (relative.find('\0') != std::string_view::npos) return "NUL character";
  if (relative.find('\\') != std::string_view::npos) return "backslash (use '/')";
  if (relative.front() == '/') return "absolute path";
  std::size_t begin = 0;
  // The <= gives a trailing slash one more pass: "Sound/" has size 6, begin reaches 6, and the
  // empty last part is refused.
  while (begin <= relative.size()) {
    std::size_t end = relative.find('/', begin);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view part = relative.substr(begin, end - begin);
    if (part.empty()) return "empty path component";
    if (part == "." || part == "..") return "'.' or '..' component";
    begin = end + 1;
  }
  return std::nullopt;
}

std::optional<fs::path> resolveResourcePath(std::string_view relative,
                                            std::span<const std::string_view> tryExtensions) {
  if (auto problem = resourceNameProblem(relative)) {
    // A NUL would cut the log line short wherever it is printed as a C string.
    log::error("resource name refused (", *problem, "): \"",
               relative.find('\0') == std::string_view::npos ? relative : std::string_view("<has NUL>"),
               "\"");
    return std::nullopt;
  }
  // The check above matters here, because joining an absolute path would replace the root
  // altogether.
  const fs::path base = contentRoot() / "resources" / fs::path(std::string(relative));
  if (isRegularFile(base)) return base;

  const std::string given = base.extension().string();
  for (std::string_view ext : tryExtensions)
    if (given == ext) return std::nullopt;  // "Sound/Fire.wav" means exactly that file
  for (std::string_view ext : tryExtensions) {
    fs::path candidate = base;
    // Appended, not replaced: "Fire.v2" becomes "Fire.v2.wav".
    candidate += std::string(ext);
    if (isRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace eng
