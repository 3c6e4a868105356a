#pragma once
// Resources by path: "Sound/Fire", "Music/Menu", later textures and materials, all under
// <content root>/resources/. A name comes from scene data or game code, so it is checked before it
// touches the file system: it never reaches outside the resources folder.
// Main thread only; the content root is read lazily on first use and can be replaced at start-up
// (--content, tests).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace eng {

// The folder that holds scenes/, templates/ and resources/: defaultContentRoot() unless set
// (--content, tests). Empty when no content folder was found.
const std::filesystem::path& contentRoot();
void setContentRoot(std::filesystem::path root);
// The first of these that is a folder: "content" beside the program (the build tree links it
// there), "../share/NAME" from the program (an installed tree; NAME is the app's, see
// app_identity.h), `environment` ($NAME_CONTENT). Empty when none is. Nothing is compiled in, so a build moved or installed
// elsewhere still finds its own content.
std::filesystem::path findContentRoot(const std::filesystem::path& programDir, const char* environment);
// The folder of the running executable (empty if it cannot be read).
std::filesystem::path programDirectory();
// findContentRoot for the running program and $NAME_CONTENT, worked out afresh.
std::filesystem::path defaultContentRoot();
// Bumped by every setContentRoot, so caches keyed by resource name know when to drop their entries.
std::uint64_t contentRootGeneration();

// Extensions tried, in order, for a name that has none.
inline constexpr std::array<std::string_view, 2> kAudioExtensions{".wav", ".ogg"};

// The existing regular file a resource name stands for, or nullopt. A missing file is silent (the
// caller knows what the name meant and logs its own line); a name that is refused — empty, absolute,
// with an empty, "." or ".." component, a backslash or a NUL — logs one error line.
std::optional<std::filesystem::path> resolveResourcePath(
    std::string_view relative, std::span<const std::string_view> tryExtensions = kAudioExtensions);

// Why a resource name is refused, or nullopt when it is acceptable. No file-system access.
std::optional<std::string_view> resourceNameProblem(std::string_view relative);

}  // namespace eng
