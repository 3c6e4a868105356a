// The generated clips: the same bytes on every run, readable by the engine, and loops that join.
#include "../../../tools/soundgen/soundgen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/audio/audio_probe.h"

namespace {

using soundgen::kClips;

std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& wav) {
  std::vector<std::int16_t> s((wav.size() - 44) / 2);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8));
  return s;
}

class SoundgenTest : public ::testing::Test {
 protected:
  // Rendered once for the suite, in table order.
  static void SetUpTestSuite() {
    for (const auto& clip : kClips) wavs_.push_back(soundgen::renderWav(clip));
  }
  static inline std::vector<std::vector<std::uint8_t>> wavs_;
};

TEST_F(SoundgenTest, RendersTheSameBytesEveryTimeAndInAnyOrder) {
  // Backwards, so a renderer that leaned on state left by the one before it would show.
  for (std::size_t i = kClips.size(); i-- > 0;) {
    SCOPED_TRACE(kClips[i].path);
    EXPECT_TRUE(soundgen::renderWav(kClips[i]) == wavs_[i]);
  }
}

TEST_F(SoundgenTest, EveryClipIsAMono44kWavTheEngineReads) {
  for (std::size_t i = 0; i < kClips.size(); ++i) {
    const auto& clip = kClips[i];
    SCOPED_TRACE(clip.path);
    const eng::AudioProbe probe = eng::probeAudio(wavs_[i]);
    ASSERT_TRUE(probe.info) << probe.error;
    EXPECT_EQ(probe.info->channels, 1);
    EXPECT_EQ(probe.info->frequency, 44100);
    const double seconds = probe.info->seconds();
    // Music and the places' beds are long loops; everything else is a short effect.
    const std::string_view path = clip.path;
    if (path.starts_with("Music/") || path.starts_with("Sound/Ambient")) {
      EXPECT_GE(seconds, 8.0);
      EXPECT_LE(seconds, 16.0);
    } else {
      EXPECT_GT(seconds, 0.02);
      EXPECT_LT(seconds, 5.0);
    }
  }
}

TEST_F(SoundgenTest, EveryClipSoundsAtItsLevelWithoutClipping) {
  for (std::size_t i = 0; i < kClips.size(); ++i) {
    SCOPED_TRACE(kClips[i].path);
    const soundgen::Signal signal = soundgen::renderSignal(kClips[i]);
    double peak = 0.0;
    for (double v : signal) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_NEAR(peak, kClips[i].peak, 1e-9) << "silent, or not normalised";
    int atRail = 0;
    for (std::int16_t s : samplesOf(wavs_[i])) atRail += s == 32767 || s == -32767 || s == -32768;
    EXPECT_EQ(atRail, 0);
  }
}

TEST_F(SoundgenTest, LoopsJoinWithoutAClick) {
  for (std::size_t i = 0; i < kClips.size(); ++i) {
    if (!kClips[i].loop) continue;
    SCOPED_TRACE(kClips[i].path);
    const auto s = samplesOf(wavs_[i]);
    // The step from the last sample to the first must look like the steps on either side of it.
    int local = 8;
    for (std::size_t k = 0; k + 1 < 200; ++k) {
      local = std::max(local, std::abs(s[k + 1] - s[k]));
      local = std::max(local, std::abs(s[s.size() - 1 - k] - s[s.size() - 2 - k]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), local);
  }
}

TEST(SoundgenTableTest, NamesAreUniqueAndUnderSoundOrMusic) {
  std::set<std::string_view> seen;
  for (const auto& clip : kClips) {
    SCOPED_TRACE(clip.path);
    EXPECT_TRUE(seen.insert(clip.path).second) << "duplicate name";
    const bool music = clip.path.starts_with("Music/");
    EXPECT_TRUE(music || clip.path.starts_with("Sound/"));
    if (music) {
      EXPECT_TRUE(clip.loop) << "music is played looping";
    }
    EXPECT_GT(clip.peak, 0.0);
    EXPECT_LE(clip.peak, 1.0);
  }
}

}  // namespace

// Clips that play in the same role sound about as loud as each other, so no rifle, bolt, impact or
// place drowns its fellows; the ambient beds sit under the music and the shots.
TEST(SoundgenLoudnessTest, EachFamilySharesItsLoudnessAndTheBedsSitUnder) {
  auto loudness = [](std::string_view path) {
    for (const auto& clip : kClips)
      if (clip.path == path) return soundgen::loudnessDb(soundgen::renderSignal(clip));
    ADD_FAILURE() << "no clip " << path;
    return 0.0;
  };
  struct Family {
    const char* what;
    std::vector<std::string_view> clips;
  };
  const Family families[] = {
      {"shots", {"Sound/Fire", "Sound/Fire02", "Sound/Fire03", "Sound/Fire04"}},
      {"bolts", {"Sound/Reload", "Sound/Bolt02", "Sound/Bolt03", "Sound/Bolt04"}},
      {"impacts", {"Sound/RingHit", "Sound/WoodHit", "Sound/BodyHit", "Sound/GroundHit"}},
      {"places", {"Sound/AmbientRange", "Sound/AmbientForest", "Sound/AmbientUpland"}},
      {"music", {"Music/Menu", "Music/Game"}},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.what);
    double lo = 0, hi = -200;
    for (std::string_view c : f.clips) {
      lo = std::min(lo, loudness(c));
      hi = std::max(hi, loudness(c));
    }
    EXPECT_LE(hi - lo, 6.0) << "loudest " << hi << " dBFS, quietest " << lo;
  }
  for (std::string_view bed : families[3].clips) {
    SCOPED_TRACE(bed);
    EXPECT_LT(loudness(bed), loudness("Music/Game") - 4.0);
    EXPECT_LT(loudness(bed), loudness("Sound/Fire") - 10.0);
  }
}

TEST(SoundgenLoudnessTest, MeasuresTheLoudestMomentInDecibels) {
  soundgen::Signal quiet(soundgen::framesFor(2.0), 0.0);
  EXPECT_EQ(soundgen::loudnessDb(quiet), -120.0);
  // A full-scale sine burst of 0.5 s inside silence: RMS 1/sqrt(2), -3 dB, wherever it sits.
  for (double at : {0.0, 0.7, 1.5}) {
    soundgen::Signal s(soundgen::framesFor(2.0), 0.0);
    for (std::size_t i = 0; i < soundgen::framesFor(0.5); ++i)
      s[soundgen::framesFor(at) + i] = std::sin(soundgen::kTwoPi * 441.0 * i / soundgen::kRate);
    EXPECT_NEAR(soundgen::loudnessDb(s), -3.01, 0.05) << at;
  }
}
