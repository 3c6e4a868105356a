#pragma once
// Ogg reader for AudioStreamInfo: channels and rate from the Vorbis or Opus identification header of
// the first logical stream, length from the granule position of its last page. Needs no decoder, so
// the null backend can time an Ogg clip without an open audio device. A stream without its
// end-of-stream page is refused as truncated.
#include <span>

#include "engine/audio/audio_probe.h"

namespace eng {

AudioProbe probeOgg(std::span<const std::uint8_t> bytes);

}  // namespace eng
