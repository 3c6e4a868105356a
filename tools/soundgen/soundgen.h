#pragma once
// The game's sounds, generated from code: the one table of clips (resource name, seed, peak level,
// renderer) and the encoding to 16-bit mono 44.1 kHz WAV. Used by the soundgen program, which writes
// them under content/resources/, and by its test, which checks they come out the same every time.
// tools/soundgen/CMakeLists.txt reads the clip names from the table below (one entry per line,
// starting with {"), so adding a clip here is all it takes.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ambience.h"
#include "animal_sounds.h"
#include "dsp.h"
#include "music.h"
#include "sound_effects.h"

namespace soundgen {

struct ClipSpec {
  std::string_view path;  // resource name without extension; the file is path + ".wav"
  std::uint64_t seed;     // each clip has its own, so retuning one leaves the others' bytes alone
  double peak;            // level after normalising, 0..1 of full scale
  bool loop;              // meant to be played looping: the end joins the start without a click
  Signal (*render)(XorShift&);
};

// clang-format off
inline constexpr std::array<ClipSpec, 31> kClips{{
    {"Sound/Fire",       0x5EED0001, 0.97, false, &fireClip},
    {"Sound/Reload",     0x5EED0002, 0.80, false, &reloadClip},
    {"Sound/RingHit",    0x5EED0003, 0.85, false, &ringHitClip},
    {"Sound/BodyHit",    0x5EED0004, 0.90, false, &bodyHitClip},
    {"Sound/Breath",     0x5EED0005, 0.45, true,  &breathClip},
    {"Sound/TargetFall", 0x5EED0006, 0.85, false, &targetFallClip},
    {"Sound/Complete",   0x5EED0007, 0.80, false, &completeClip},
    {"Sound/Lose",       0x5EED0008, 0.80, false, &loseClip},
    {"Sound/Click",      0x5EED0009, 0.60, false, &clickClip},
    {"Sound/Step",       0x5EED0010, 0.50, false, &stepClip},
    {"Sound/BodyFall",   0x5EED0011, 0.85, false, &bodyFallClip},
    {"Sound/DeerCall",   0x5EED0012, 0.80, false, &deerCallClip},
    {"Sound/BoarGrunt",  0x5EED0013, 0.80, false, &boarGruntClip},
    {"Sound/WolfHowl",   0x5EED0014, 0.70, false, &wolfHowlClip},
    {"Sound/BearRoar",   0x5EED0015, 0.85, false, &bearRoarClip},
    {"Sound/HareSqueal", 0x5EED0016, 0.60, false, &hareSquealClip},
    {"Sound/RaptorScreech", 0x5EED0017, 0.85, false, &raptorScreechClip},
    {"Sound/BirdWings",  0x5EED0018, 0.60, false, &birdWingsClip},
    {"Sound/Fire02",     0x5EED0019, 0.97, false, &fire02Clip},
    {"Sound/Fire03",     0x5EED001A, 0.97, false, &fire03Clip},
    {"Sound/Fire04",     0x5EED001B, 0.97, false, &fire04Clip},
    {"Sound/Bolt02",     0x5EED001C, 0.80, false, &bolt02Clip},
    {"Sound/Bolt03",     0x5EED001D, 0.80, false, &bolt03Clip},
    {"Sound/Bolt04",     0x5EED001E, 0.80, false, &bolt04Clip},
    {"Sound/WoodHit",    0x5EED001F, 0.85, false, &woodHitClip},
    {"Sound/GroundHit",  0x5EED0020, 0.75, false, &groundHitClip},
    {"Sound/AmbientRange",  0x5EED0201, 0.30, true, &ambientRangeClip},
    {"Sound/AmbientForest", 0x5EED0202, 0.30, true, &ambientForestClip},
    {"Sound/AmbientUpland", 0x5EED0203, 0.30, true, &ambientUplandClip},
    {"Music/Menu",       0x5EED0101, 0.70, true,  &menuMusicClip},
    {"Music/Game",       0x5EED0102, 0.60, true,  &gameMusicClip},
}};
// clang-format on

// The clip's samples in -1..1, normalised to its peak.
inline Signal renderSignal(const ClipSpec& spec) {
  XorShift rng(spec.seed);
  Signal s = spec.render(rng);
  normalize(s, spec.peak);
  return s;
}

inline std::int16_t toPcm16(double v) {
  const double scaled = std::round(std::clamp(v, -1.0, 1.0) * 32767.0);
  return static_cast<std::int16_t>(scaled);
}

// A canonical 44-byte-header PCM WAV: RIFF, "fmt " (16 bytes), "data".
inline std::vector<std::uint8_t> encodeWav16Mono(const Signal& s) {
  std::vector<std::uint8_t> out;
  out.reserve(44 + 2 * s.size());
  auto put = [&](const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
  };
  auto u16 = [&](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  const auto dataBytes = static_cast<std::uint32_t>(2 * s.size());
  put("RIFF");
  u32(36 + dataBytes);
  put("WAVE");
  put("fmt ");
  u32(16);
  u16(1);  // integer PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);  // bytes per second
  u16(2);          // bytes per frame
  u16(16);         // bits per sample
  put("data");
  u32(dataBytes);
  for (double v : s) u16(static_cast<std::uint16_t>(toPcm16(v)));
  return out;
}

inline std::vector<std::uint8_t> renderWav(const ClipSpec& spec) {
  return encodeWav16Mono(renderSignal(spec));
}

}  // namespace soundgen
