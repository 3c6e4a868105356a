// soundgen OUTDIR: writes every clip of the table in soundgen.h as OUTDIR/<name>.wav (the build points
// it at content/resources). Each file is written beside its target and renamed into place, so an
// interrupted run never leaves a half-written clip that the game would refuse.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "soundgen.h"

namespace fs = std::filesystem;

static bool writeFile(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", target.parent_path().c_str(),
                 ec.message().c_str());
    return false;
  }
  // Several build trees may run soundgen into the same folder at once; each needs its own temp name.
  fs::path temp = target;
  temp += ".tmp" + std::to_string(std::random_device{}());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot rename %s: %s\n", temp.c_str(), ec.message().c_str());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTDIR   (writes OUTDIR/Sound/*.wav and OUTDIR/Music/*.wav)\n");
    return 2;
  }
  const fs::path root = argv[1];
  for (const auto& clip : soundgen::kClips) {
    const soundgen::Signal signal = soundgen::renderSignal(clip);
    const auto wav = soundgen::encodeWav16Mono(signal);
    const fs::path target = root / (std::string(clip.path) + ".wav");
    if (!writeFile(target, wav)) return 1;
    const double seconds = static_cast<double>(wav.size() - 44) / 2.0 / soundgen::kRate;
    std::printf("soundgen: %-20s %6.2f s  loudness %6.1f dBFS%s\n", std::string(clip.path).c_str(), seconds,
                soundgen::loudnessDb(signal), clip.loop ? "  (loop)" : "");
  }
  return 0;
}
