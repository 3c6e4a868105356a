#include "engine/audio/audio_clip_cache.h"

#include <fstream>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {

// Larger than any sound the game ships by far; a bigger file is a mistake, not a clip.
constexpr std::uintmax_t kMaxClipBytes = 256u << 20;

struct Cache {
  std::uint64_t rootGeneration = 0;
  std::map<std::string, AudioClipPtr, std::less<>> clips;  // nullptr: known unusable
};

Cache& cache() {
  static Cache c;
  if (c.rootGeneration != contentRootGeneration()) {
    c.clips.clear();
    c.rootGeneration = contentRootGeneration();
  }
  return c;
}

bool readWhole(const std::filesystem::path& file, std::vector<std::uint8_t>& out, std::string& why) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    why = "cannot read size: " + ec.message();
    return false;
  }
  if (size > kMaxClipBytes) {
    why = "file too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  out.resize(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
    why = "cannot read file";
    return false;
  }
  return true;
}

struct LoadResult {
  AudioClipPtr clip;
  bool fileFound = false;
};

LoadResult loadUncached(std::string_view path) {
  const auto file = resolveResourcePath(path, kAudioExtensions);
  if (!file) return {};

  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!readWhole(*file, bytes, why)) {
    log::error("audio clip \"", path, "\" (", file->string(), "): ", why);
    return {nullptr, true};
  }
  AudioProbe probe = probeAudio(bytes);
  if (!probe.info) {
    log::error("audio clip \"", path, "\" (", file->string(), "): ", probe.error);
    return {nullptr, true};
  }
  // Still usable with a real mixer; the null backend will end its voices at once.
  if (!probe.info->lengthKnown) log::error("audio clip \"", path, "\" (", file->string(), "): ", probe.error);
  return {std::make_shared<const AudioClip>(std::string(path), *probe.info, std::move(bytes)), true};
}

}  // namespace

AudioClipPtr loadAudioClip(std::string_view path, AudioLoadStatus* status) {
  auto report = [status](AudioClipPtr clip, bool fileFound) {
    if (status)
      *status = clip        ? AudioLoadStatus::Loaded
                : fileFound ? AudioLoadStatus::Unusable
                            : AudioLoadStatus::Missing;
    return clip;
  };
  Cache& c = cache();
  if (auto it = c.clips.find(path); it != c.clips.end()) return report(it->second, true);
  LoadResult loaded = loadUncached(path);
  // Only a file that is there but unusable is remembered as absent: a missing one may appear later in
  // the run (the sound generator), and a refused name never reaches the file system anyway.
  if (loaded.fileFound) c.clips.emplace(path, loaded.clip);
  return report(std::move(loaded.clip), loaded.fileFound);
}

void clearAudioClipCache() { cache().clips.clear(); }

}  // namespace eng
