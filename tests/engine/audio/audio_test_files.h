#pragma once
// Test helpers: a throw-away content root, and sound files built byte by byte so each test can make
// exactly the header (or the damage) it needs.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"

namespace eng::test {

using Bytes = std::vector<std::uint8_t>;

// Makes a fresh folder, points the content root at it, and puts everything back when it goes.
class TempContentRoot {
 public:
  TempContentRoot() : previous_(contentRoot()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "farshot-audio-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    setContentRoot(root_);
  }
  ~TempContentRoot() {
    setContentRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempContentRoot(const TempContentRoot&) = delete;
  TempContentRoot& operator=(const TempContentRoot&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes <root>/resources/<relative>.
  std::filesystem::path write(const std::string& relative, const Bytes& bytes) const {
    const auto path = root_ / "resources" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

inline void putTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
inline void putLe(Bytes& b, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

struct WavSpec {
  int channels = 1;
  int rate = 44100;
  int bits = 16;
  std::uint16_t formatTag = 1;  // 1 PCM, 3 float, 0xFFFE extensible (with PCM sub-format)
  std::uint64_t frames = 4410;
};

// A well-formed WAV holding a quiet 440 Hz tone (first channel) in the given layout.
inline Bytes makeWav(const WavSpec& w) {
  const int bytesPerSample = w.bits / 8;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(w.frames * w.channels * bytesPerSample);
  const bool extensible = w.formatTag == 0xFFFE;
  const std::uint32_t fmtBytes = extensible ? 40 : 16;
  Bytes b;
  putTag(b, "RIFF");
  putLe(b, 4 + 8 + fmtBytes + 8 + dataBytes, 4);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  putLe(b, fmtBytes, 4);
  putLe(b, w.formatTag, 2);
  putLe(b, static_cast<std::uint64_t>(w.channels), 2);
  putLe(b, static_cast<std::uint64_t>(w.rate), 4);
  putLe(b, static_cast<std::uint64_t>(w.rate * w.channels * bytesPerSample), 4);
  putLe(b, static_cast<std::uint64_t>(w.channels * bytesPerSample), 2);
  putLe(b, static_cast<std::uint64_t>(w.bits), 2);
  if (extensible) {
    putLe(b, 22, 2);                                  // extension size
    putLe(b, static_cast<std::uint64_t>(w.bits), 2);  // valid bits
    putLe(b, 0, 4);                                   // channel mask
    putLe(b, 1, 2);                                   // sub-format GUID starts with the PCM tag
    for (std::uint8_t g :
         {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
      b.push_back(g);
  }
  putTag(b, "data");
  putLe(b, dataBytes, 4);
  for (std::uint64_t f = 0; f < w.frames; ++f) {
    const double v = 0.25 * std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(f) / w.rate);
    for (int c = 0; c < w.channels; ++c) {
      const double s = c == 0 ? v : 0.0;
      if (w.formatTag == 3) {
        const float fv = static_cast<float>(s);
        std::uint32_t raw;
        std::memcpy(&raw, &fv, 4);
        putLe(b, raw, 4);
      } else if (w.bits == 8) {
        b.push_back(static_cast<std::uint8_t>(128 + std::lround(s * 127)));
      } else {
        const auto scaled = std::llround(s * static_cast<double>((1ll << (w.bits - 1)) - 1));
        putLe(b, static_cast<std::uint64_t>(scaled), bytesPerSample);
      }
    }
  }
  return b;
}

// One Ogg page holding whole packets (no continuation). CRC left zero: our probe does not check it.
inline void appendOggPage(Bytes& out, std::uint8_t flags, std::uint64_t granule, std::uint32_t serial,
                          std::uint32_t sequence, const std::vector<Bytes>& packets) {
  Bytes segments, body;
  for (const auto& p : packets) {
    std::size_t n = p.size();
    while (n >= 255) segments.push_back(255), n -= 255;
    segments.push_back(static_cast<std::uint8_t>(n));
    body.insert(body.end(), p.begin(), p.end());
  }
  putTag(out, "OggS");
  out.push_back(0);
  out.push_back(flags);
  putLe(out, granule, 8);
  putLe(out, serial, 4);
  putLe(out, sequence, 4);
  putLe(out, 0, 4);
  out.push_back(static_cast<std::uint8_t>(segments.size()));
  out.insert(out.end(), segments.begin(), segments.end());
  out.insert(out.end(), body.begin(), body.end());
}

inline Bytes vorbisIdHeader(int channels, int rate) {
  Bytes p{0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  putLe(p, 0, 4);
  p.push_back(static_cast<std::uint8_t>(channels));
  putLe(p, static_cast<std::uint64_t>(rate), 4);
  for (int i = 0; i < 3; ++i) putLe(p, 0, 4);  // bitrates
  p.push_back(0xB8);
  p.push_back(0x01);
  return p;
}

// The page skeleton of an Ogg Vorbis file: id header, a data page, an end page at `frames`. Only
// the probe can read it; there is no real audio in it.
inline Bytes makeOggVorbis(int channels, int rate, std::uint64_t frames, bool withEnd = true) {
  constexpr std::uint32_t kSerial = 0x1234;
  Bytes b;
  appendOggPage(b, 0x02, 0, kSerial, 0, {vorbisIdHeader(channels, rate)});
  appendOggPage(b, 0x00, frames / 2, kSerial, 1, {Bytes(300, 0x55)});
  if (withEnd) appendOggPage(b, 0x04, frames, kSerial, 2, {Bytes(100, 0x55)});
  return b;
}

}  // namespace eng::test
