/*
 * Walks the chunks of a RIFF/WAVE file and derives channels, rate and frame count from the headers
 * alone. The format chunk fills the local fields; the first data chunk checks them and ends the
 * walk with a result or an error. Other chunks are skipped, and declared sizes are compared with
 * the bytes really present.
 */
#include "engine/audio/wav_probe.h"

#include <cstring>

namespace eng {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

AudioProbe fail(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

AudioProbe probeWav(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* data = bytes.data();
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");

  bool haveFormat = false;
  std::uint16_t formatTag = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t rate = 0;
  // The RIFF size field is often wrong in files written by streaming tools; walk the real bytes.
  std::size_t at = 12;
  // A chunk header takes 8 bytes, so a shorter tail ends the walk and leads to the errors after
  // the loop.
  while (at + 8 <= size) {
    const std::uint8_t* chunk = data + at;
    const std::uint32_t chunkSize = u32(chunk + 4);
    const std::size_t bodyAt = at + 8;
    const std::size_t available = size - bodyAt;

    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The reads below reach offset 15 of the body, so a shorter chunk would send them into the
      // next chunk or past the file.
      if (chunkSize < 16 || chunkSize > available) return fail("truncated format chunk");
      const std::uint8_t* f = data + bodyAt;
      formatTag = u16(f);
      channels = u16(f + 2);
      rate = u32(f + 4);
      blockAlign = u16(f + 12);
      bits = u16(f + 14);
      if (formatTag == kFormatExtensible) {
        // The sub-format GUID starts at offset 24 and its 16 bytes end at 40.
        if (chunkSize < 40) return fail("truncated extensible format chunk");
        formatTag = u16(f + 24);  // the first two bytes of the sub-format GUID carry the plain tag
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return fail("data chunk before the format chunk");
      const bool pcm = formatTag == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool flt = formatTag == kFormatFloat && bits == 32;
      if (!pcm && !flt)
        return fail("unsupported encoding (format " + std::to_string(formatTag) + ", " +
                    std::to_string(bits) + " bits)");
      if (channels < 1 || channels > 8) return fail("bad channel count " + std::to_string(channels));
      if (rate < 1000 || rate > 384000) return fail("bad sample rate " + std::to_string(rate));
      // Stereo 16-bit needs 2 * 2 = 4. With channels and bits checked above, a match also means
      // the division below never has a zero divisor.
      if (blockAlign != channels * (bits / 8)) return fail("block size does not match channels and bits");
      if (chunkSize > available)
        return fail("truncated: data chunk declares " + std::to_string(chunkSize) + " bytes, file holds " +
                    std::to_string(available));
      // 176400 bytes at 4 per frame are 44100 frames; the integer division drops a partial frame
      // at the end.
      const std::uint64_t frames = chunkSize / blockAlign;
      if (frames == 0) return fail("no samples");
      return {AudioStreamInfo{channels, static_cast<int>(rate), frames, true}, {}};
    }
    // A skipped chunk that claims to run past the end leaves no next header to go to.
    if (chunkSize > available) break;
    // A 5-byte body moves the walk on by 6.
    at = bodyAt + chunkSize + (chunkSize & 1u);  // chunks are padded to an even size
  }
  return fail(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace eng
