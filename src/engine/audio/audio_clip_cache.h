#pragma once
// Loading clips by resource name, once: "Sound/Fire" resolves under <content>/resources/ (trying .wav
// then .ogg), is read whole, probed, and kept for the rest of the run, so every later request for the
// same name gets the same clip. Main thread only.
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace eng {

enum class AudioLoadStatus {
  Loaded,
  Missing,   // no such file, or a refused name (which resources logs)
  Unusable,  // the file is there but is garbage, truncated or of an unsupported encoding
};

// The clip, or nullptr. A missing file returns nullptr with no line of ours, so the caller can log
// what it was looking for. A file that exists but cannot be used logs one error line and returns
// nullptr; that verdict is remembered, so asking again does not log again until the cache is cleared.
// `status`, when given, tells the two apart for callers that report only real failures.
AudioClipPtr loadAudioClip(std::string_view path, AudioLoadStatus* status = nullptr);

// Forgets every clip (they live on while something still holds them). Changing the content root
// clears the cache by itself.
void clearAudioClipCache();

}  // namespace eng
