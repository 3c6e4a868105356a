/*
 * Reads channel count and sample rate from the first page of an Ogg stream and its length from the
 * last granule position, without decoding. probeOgg() parses page headers through pageAt(), checks
 * the identification header, then searches backwards for pages with the same serial. A missing
 * end-of-stream flag is an error, while a missing or too small granule still yields info, with
 * lengthKnown false.
 */
#include "engine/audio/ogg_probe.h"

#include <cstring>
#include <optional>

namespace eng {
namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::uint8_t kEndOfStream = 0x04;
constexpr int kOpusRate = 48000;  // Opus granules always count 48 kHz frames

std::uint32_t u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t u64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(u32(p)) | (static_cast<std::uint64_t>(u32(p + 4)) << 32);
}

struct Page {
  std::uint8_t flags = 0;
  std::uint64_t granule = 0;  // ~0 when no packet ends on this page
  std::uint32_t serial = 0;
  std::size_t bodyAt = 0;
  std::size_t bodySize = 0;
};

// The page starting at `at`, if its header and body lie wholly inside the file.
std::optional<Page> pageAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + kPageHeader > bytes.size()) return std::nullopt;
  const std::uint8_t* p = bytes.data() + at;
  if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return std::nullopt;
  const std::size_t segments = p[26];
  if (at + kPageHeader + segments > bytes.size()) return std::nullopt;
  std::size_t body = 0;
  // The segment table holds one length byte per segment, so the body size is their sum: 255, 255
  // and 10 make 520.
  for (std::size_t i = 0; i < segments; ++i) body += p[kPageHeader + i];
  const std::size_t bodyAt = at + kPageHeader + segments;
  if (bodyAt + body > bytes.size()) return std::nullopt;
  return Page{p[5], u64(p + 6), u32(p + 14), bodyAt, body};
}

AudioProbe fail(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

AudioProbe probeOgg(std::span<const std::uint8_t> bytes) {
  const auto first = pageAt(bytes, 0);
  if (!first) return fail("truncated or malformed first Ogg page");
  const std::uint8_t* id = bytes.data() + first->bodyAt;
  const std::size_t idSize = first->bodySize;

  AudioStreamInfo info;
  std::uint64_t preSkip = 0;
  if (idSize >= 16 && id[0] == 0x01 && std::memcmp(id + 1, "vorbis", 6) == 0) {
    if (u32(id + 7) != 0) return fail("unknown Vorbis version");
    info.channels = id[11];
    // A rate too large for int turns negative in the cast and is refused by the range check below.
    info.frequency = static_cast<int>(u32(id + 12));
  } else if (idSize >= 19 && std::memcmp(id, "OpusHead", 8) == 0) {
    info.channels = id[9];
    // Opus granules include these frames, which the decoder discards at the start, so they come
    // off the length at the end.
    preSkip = static_cast<std::uint64_t>(id[10] | (id[11] << 8));
    info.frequency = kOpusRate;
  } else {
    return fail("Ogg stream is neither Vorbis nor Opus");
  }
  if (info.channels < 1 || info.channels > 8)
    return fail("bad channel count " + std::to_string(info.channels));
  if (info.frequency < 1000 || info.frequency > 384000)
    return fail("bad sample rate " + std::to_string(info.frequency));

  // Walk back from the end to the last whole page of our stream; other streams may be multiplexed in.
  std::optional<Page> last;
  std::optional<std::uint64_t> granule;
  // The first position tried is the last one where a 27-byte header still fits: in a 100-byte file
  // that is 73.
  for (std::size_t at = bytes.size() >= kPageHeader ? bytes.size() - kPageHeader + 1 : 0; at-- > 0;) {
    if (bytes[at] != 'O') continue;
    const auto page = pageAt(bytes, at);
    if (!page || page->serial != first->serial) continue;
    // The final page may end no packet, so it is kept for its flags while the search goes on to
    // earlier pages for a granule.
    if (!last) last = page;
    if (page->granule != ~std::uint64_t{0}) {
      granule = page->granule;
      break;
    }
  }
  if (!last || !(last->flags & kEndOfStream)) return fail("truncated: no end-of-stream page");
  if (!granule || *granule <= preSkip) {
    info.lengthKnown = false;
    return {info, "length unknown: no page of the stream carries a granule position"};
  }
  // An Opus granule of 48312 with a pre-skip of 312 gives 48000 frames, one second; for Vorbis
  // preSkip is 0.
  info.frames = *granule - preSkip;
  return {info, {}};
}

}  // namespace eng
