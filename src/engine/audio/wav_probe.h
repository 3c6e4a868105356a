#pragma once
// RIFF/WAVE reader for AudioStreamInfo. Accepts what the mixer decodes: integer PCM of 8, 16, 24 or 32
// bits and 32-bit float, plain or in the extensible header. Strict about truncation: a data chunk
// that claims more bytes than the file holds is refused, since a clip cut short usually means a
// broken export or copy, and a quiet partial sound would hide it.
#include <span>

#include "engine/audio/audio_probe.h"

namespace eng {

AudioProbe probeWav(std::span<const std::uint8_t> bytes);

}  // namespace eng
