#pragma once
// One sound as loaded from the resources: the encoded file bytes plus what the probe read from them.
// Immutable and shared: the clip cache, audio sources and backends hold AudioClipPtr; a backend keeps
// its decoded form (a mixer chunk) on its own side, keyed by id(), and drops it once the clip is gone.
// Keeping the file bytes rather than decoded samples lets each backend decode to its own output format,
// and costs the null backend nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_probe.h"

namespace eng {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // `path` is the resource name it was loaded by ("Sound/Fire"); `bytes` the whole file.
  AudioClip(std::string path, AudioStreamInfo info, std::vector<std::uint8_t> bytes);

  const std::string& path() const { return path_; }
  // The last path component without extension ("Fire"): what a player object is renamed to.
  std::string_view name() const { return name_; }
  double length() const { return info_.seconds(); }  // seconds; 0 when unknown
  bool lengthKnown() const { return info_.lengthKnown; }
  int channels() const { return info_.channels; }
  int frequency() const { return info_.frequency; }
  std::uint64_t frames() const { return info_.frames; }
  std::span<const std::uint8_t> fileBytes() const { return bytes_; }
  // Unique among all clips of this run, never reused; backends key their decoded data by it.
  std::uint64_t id() const { return id_; }

 private:
  std::string path_;
  std::string name_;
  AudioStreamInfo info_;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
