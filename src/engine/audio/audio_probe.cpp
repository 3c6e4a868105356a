/*
 * Chooses the WAV or Ogg reader from the leading bytes, and reports an error without info when
 * neither matches.
 */
#include "engine/audio/audio_probe.h"

#include <cstring>

#include "engine/audio/ogg_probe.h"
#include "engine/audio/wav_probe.h"

namespace eng {

AudioProbe probeAudio(std::span<const std::uint8_t> bytes) {
  // The size test comes first, so a file shorter than the magic fails before memcmp reads it.
  auto startsWith = [&](const char* magic, std::size_t at = 0) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
  };
  if (startsWith("RIFF") && startsWith("WAVE", 8)) return probeWav(bytes);
  if (startsWith("OggS")) return probeOgg(bytes);
  if (bytes.empty()) return {std::nullopt, "empty file"};
  return {std::nullopt, "not a WAV or Ogg file"};
}

}  // namespace eng
