/*
 * Gives each clip its short name and a run-wide number.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>

namespace eng {
namespace {

std::uint64_t nextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::string stemOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = last.rfind('.');
  // "Sound/Fire.wav" gives "Fire"; a name whose only dot comes first, such as ".wav", stays whole.
  if (dot != std::string_view::npos && dot > 0) last = last.substr(0, dot);
  return std::string(last);
}

}  // namespace

// name_ is built from path_, not the moved-from parameter, so path_ must stay declared before
// name_.
AudioClip::AudioClip(std::string path, AudioStreamInfo info, std::vector<std::uint8_t> bytes)
    : path_(std::move(path)),
      name_(stemOf(path_)),
      info_(info),
      bytes_(std::move(bytes)),
      id_(nextClipId()) {}

}  // namespace eng
