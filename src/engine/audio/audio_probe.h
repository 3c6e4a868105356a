#pragma once
// Reads what the engine needs to know about an encoded sound file without decoding it: channel count,
// sample rate and length. The null backend times voices by this length; the loader also uses the probe
// to refuse a truncated or garbage file before any backend sees it. Pure functions, no SDL.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eng {

struct AudioStreamInfo {
  int channels = 0;
  int frequency = 0;         // sample frames per second
  std::uint64_t frames = 0;  // sample frames per channel
  bool lengthKnown = true;   // false: a stream whose end could not be found (frames is 0)

  double seconds() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

struct AudioProbe {
  std::optional<AudioStreamInfo> info;
  std::string error;  // why info is absent, or a warning when the length is unknown
};

// Picks the reader by the file's magic bytes: RIFF/WAVE or Ogg (Vorbis, Opus).
AudioProbe probeAudio(std::span<const std::uint8_t> bytes);

}  // namespace eng
