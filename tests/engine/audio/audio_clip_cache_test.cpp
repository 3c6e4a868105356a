/*
 * Writes generated WAV and Ogg files into a temporary content root and loads them by name,
 * checking the length, format, status and log lines that come back. Three outcomes are kept apart:
 * a loaded clip is shared between calls, a missing one is silent and looked up again next time,
 * and an unusable one logs a single line and stays unusable. The cache outlives a single test, so
 * the fixture empties it on both sides of each one.
 */
#include "engine/audio/audio_clip_cache.h"

#include <gtest/gtest.h>

#include "audio_test_files.h"
#include "engine/core/log.h"

namespace eng {
namespace {

using test::Bytes;
using test::makeOggVorbis;
using test::makeWav;
using test::TempContentRoot;
using test::WavSpec;

class AudioClipLoadTest : public ::testing::Test {
 protected:
  // Clearing before as well as after keeps clips and remembered failures of other tests in the
  // same process from answering for the names used here.
  AudioClipLoadTest() { clearAudioClipCache(); }
  ~AudioClipLoadTest() override { clearAudioClipCache(); }
  TempContentRoot content_;
};

TEST_F(AudioClipLoadTest, LoadsAGeneratedWavWithItsLengthAndFormat) {
  // 11025 frames at 22050 Hz last 0.5 s; the two channels share each frame and do not halve the
  // length.
  content_.write("Sound/Tone.wav", makeWav({.channels = 2, .rate = 22050, .bits = 16, .frames = 11025}));
  LogCapture log;
  AudioLoadStatus status = AudioLoadStatus::Missing;
  const AudioClipPtr clip = loadAudioClip("Sound/Tone", &status);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(status, AudioLoadStatus::Loaded);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->path(), "Sound/Tone");
  EXPECT_EQ(clip->name(), "Tone");
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(loadAudioClip("Sound/Tone"), clip) << "the same name gives the same shared clip";
}

TEST_F(AudioClipLoadTest, ReadsTheLengthOfEverySampleLayout) {
  struct Case {
    const char* file;
    WavSpec spec;
    double seconds;
  };
  // The length is frames over rate whatever the sample width: 12000 / 48000 = 0.25 s for 24-bit
  // stereo. Format tag 3 is IEEE float and 0xFFFE the extensible header.
  const Case cases[] = {
      {"Sound/u8.wav", {.channels = 1, .rate = 8000, .bits = 8, .frames = 2000}, 0.25},
      {"Sound/s16.wav", {.channels = 1, .rate = 44100, .bits = 16, .frames = 44100}, 1.0},
      {"Sound/s24.wav", {.channels = 2, .rate = 48000, .bits = 24, .frames = 12000}, 0.25},
      {"Sound/s32.wav", {.channels = 1, .rate = 48000, .bits = 32, .frames = 24000}, 0.5},
      {"Sound/f32.wav", {.channels = 2, .rate = 44100, .bits = 32, .formatTag = 3, .frames = 4410}, 0.1},
      {"Sound/ext.wav", {.channels = 2, .rate = 44100, .bits = 16, .formatTag = 0xFFFE, .frames = 8820}, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    content_.write(c.file, makeWav(c.spec));
    // These names carry their extension, while the test above leaves it off; both forms must
    // resolve.
    const auto clip = loadAudioClip(c.file);
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length(), c.seconds);
    EXPECT_EQ(clip->channels(), c.spec.channels);
  }
}

TEST_F(AudioClipLoadTest, AMissingClipIsAbsentAndSilent) {
  LogCapture log;
  // Starts at the opposite of the expected answer, so the check below fails if the loader leaves
  // the status unwritten.
  AudioLoadStatus status = AudioLoadStatus::Loaded;
  EXPECT_EQ(loadAudioClip("Sound/Nothing", &status), nullptr);
  EXPECT_EQ(status, AudioLoadStatus::Missing);
  EXPECT_EQ(loadAudioClip("Music/Nothing"), nullptr);
  EXPECT_TRUE(log.errors().empty());
  // Absence is not remembered: a clip written later in the run is found.
  content_.write("Sound/Nothing.wav", makeWav({}));
  EXPECT_NE(loadAudioClip("Sound/Nothing"), nullptr);
}

// Keeps the first `keep` bytes; a `keep` past the end would pad with zeros instead of cutting.
Bytes truncated(Bytes b, std::size_t keep) {
  b.resize(keep);
  return b;
}

// Overwrites bytes in place from `at`, so the size and all later offsets stay the same. The patch
// must fit inside the buffer, as nothing checks the index.
Bytes patched(Bytes b, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t v : bytes) b[at++] = v;
  return b;
}

TEST_F(AudioClipLoadTest, AnUnusableFileIsAbsentWithOneLineThatNamesIt) {
  const Bytes wav = makeWav({.frames = 4410});  // 44-byte header, 8820 bytes of samples
  struct Case {
    const char* name;
    Bytes bytes;
    const char* why;
  };
  // Each file breaks one thing, and `why` must appear in the logged line. The WAV offsets are
  // those of the 44-byte header: encoding at 20, channels at 22, rate at 24, data size at 40.
  // HalfData keeps 4000 of the 8820 sample bytes its header promises, and NoData ends at byte 36,
  // just before the data chunk. In OggNotVorbis, byte 29 is the first letter of "vorbis", after a
  // 28-byte page header and the packet type byte.
  const Case cases[] = {
      {"Sound/Empty", {}, "empty"},
      {"Sound/Garbage", Bytes(600, 0x5A), "not a WAV or Ogg"},
      {"Sound/HalfData", truncated(wav, 44 + 4000), "truncated"},
      {"Sound/HeaderOnly", truncated(wav, 30), "truncated format chunk"},
      {"Sound/NoData", truncated(wav, 36), "no data chunk"},
      {"Sound/Adpcm", patched(wav, 20, {2, 0}), "unsupported encoding"},
      {"Sound/NoChannels", patched(wav, 22, {0, 0}), "channel count"},
      {"Sound/ZeroRate", patched(wav, 24, {0, 0, 0, 0}), "sample rate"},
      {"Sound/NoSamples", truncated(patched(wav, 40, {0, 0, 0, 0}), 44), "no samples"},
      {"Sound/OggCut", truncated(makeOggVorbis(2, 44100, 88200), 120), "truncated"},
      {"Sound/OggNoEnd", makeOggVorbis(2, 44100, 88200, /*withEnd=*/false), "no end-of-stream"},
      {"Sound/OggNotVorbis", patched(makeOggVorbis(2, 44100, 88200), 29, {'X'}), "neither Vorbis nor Opus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool ogg = std::string_view(c.name).starts_with("Sound/Ogg");
    content_.write(std::string(c.name) + (ogg ? ".ogg" : ".wav"), c.bytes);
    // A new capture for each case, so the count of one covers both loads of this file and nothing
    // from the case before.
    LogCapture log;
    AudioLoadStatus status = AudioLoadStatus::Loaded;
    EXPECT_EQ(loadAudioClip(c.name, &status), nullptr);
    EXPECT_EQ(status, AudioLoadStatus::Unusable);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(c.name), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(c.why), std::string::npos) << log.errors()[0];
    // A sound played every shot must not log every shot, but stays reported as unusable.
    EXPECT_EQ(loadAudioClip(c.name, &status), nullptr);
    EXPECT_EQ(status, AudioLoadStatus::Unusable);
    EXPECT_EQ(log.errors().size(), 1u);
  }
}

TEST_F(AudioClipLoadTest, ReadsOggLengthFromItsLastPage) {
  // The last page's granule position counts samples: 480000 / 48000 = 10 s.
  content_.write("Music/Theme.ogg", makeOggVorbis(2, 48000, 480000));
  const auto clip = loadAudioClip("Music/Theme");
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->length(), 10.0);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 48000);
}

TEST_F(AudioClipLoadTest, ReadsOpusLengthLessItsPreSkip) {
  Bytes head{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
  test::putLe(head, 312, 2);    // pre-skip
  test::putLe(head, 44100, 4);  // the input rate, which Opus granules ignore
  test::putLe(head, 0, 3);
  Bytes file;
  test::appendOggPage(file, 0x02, 0, 7, 0, {head});
  // The final granule includes the pre-skip: (96312 - 312) / 48000 = 2 s. Opus granules always run
  // at 48 kHz; dividing by the header's 44100 would give about 2.18 s.
  test::appendOggPage(file, 0x04, 96000 + 312, 7, 1, {Bytes(50, 1)});
  content_.write("Sound/Voice.ogg", file);
  const auto clip = loadAudioClip("Sound/Voice");
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->length(), 2.0);
  EXPECT_EQ(clip->channels(), 1);
}

TEST_F(AudioClipLoadTest, AnotherContentRootGivesItsOwnClips) {
  content_.write("Sound/Tone.wav", makeWav({.frames = 4410}));
  const auto first = loadAudioClip("Sound/Tone");
  ASSERT_NE(first, nullptr);
  {
    // While this root lives it takes over from the fixture's, so the same name must now give the 1
    // s file and not the cached 0.1 s one.
    TempContentRoot other;
    other.write("Sound/Tone.wav", makeWav({.frames = 44100}));
    const auto second = loadAudioClip("Sound/Tone");
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(second->length(), 1.0);
  }
  // With the inner root gone, the name must lead back to the first file's 0.1 s; a cache keyed by
  // name alone could still answer with 1 s.
  const auto again = loadAudioClip("Sound/Tone");
  ASSERT_NE(again, nullptr);
  EXPECT_DOUBLE_EQ(again->length(), 0.1);
}

}  // namespace
}  // namespace eng
