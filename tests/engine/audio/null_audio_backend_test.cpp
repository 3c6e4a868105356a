/*
 * Drives the null backend with a hand-moved clock and checks which voices count as playing. The
 * fixture owns the clock value, the backend and a 1.5 s clip; a test plays the clip, changes the
 * clock and asks again, so no real time passes. The last test goes through the Audio facade
 * instead, whose state is global, so it has to shut it down before it ends.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"

namespace eng {
namespace {

// At 1000 Hz one frame is one millisecond, so 1.5 s becomes 1500 frames with no rounding loss. The
// clip carries no file bytes, so it only suits a backend that does not decode.
AudioClip clipOfLength(double seconds, bool lengthKnown = true) {
  AudioStreamInfo info{1, 1000, static_cast<std::uint64_t>(std::llround(seconds * 1000)), lengthKnown};
  return AudioClip("Sound/Test", info, {});
}

// The null backend on a clock the test moves by hand, as a --fixed-dt run would.
class NullAudioBackendTest : public ::testing::Test {
 protected:
  double now_ = 100.0;
  // The lambda reads now_ on each call, so assigning now_ is enough to move time. now_ is declared
  // first and is thus already set when the backend is built.
  NullAudioBackend audio_{[this] { return now_; }};
  AudioClip shot_ = clipOfLength(1.5);
};

TEST_F(NullAudioBackendTest, AOneShotPlaysForExactlyItsLength) {
  const VoiceId v = audio_.play(shot_, /*loop=*/false, 1.0f);
  ASSERT_NE(v, kNoVoice);
  for (double t : {0.0, 0.5, 1.0, 1.499}) {
    now_ = 100.0 + t;
    EXPECT_TRUE(audio_.isPlaying(v)) << "at " << t << " s";
  }
  // The end is exclusive: at 1.499 s the voice still plays, at exactly 1.5 s it has ended.
  for (double t : {1.5, 1.6, 60.0}) {
    now_ = 100.0 + t;
    EXPECT_FALSE(audio_.isPlaying(v)) << "at " << t << " s";
  }
}

TEST_F(NullAudioBackendTest, ALoopingVoiceNeverEndsByItself) {
  const VoiceId v = audio_.play(shot_, /*loop=*/true, 1.0f);
  now_ += 1.5 * 1000;
  audio_.update();
  EXPECT_TRUE(audio_.isPlaying(v));
  audio_.stop(v);
  EXPECT_FALSE(audio_.isPlaying(v));
}

TEST_F(NullAudioBackendTest, StopSilencesOnlyItsOwnVoice) {
  const VoiceId a = audio_.play(shot_, false, 1.0f);
  const VoiceId b = audio_.play(shot_, false, 1.0f);
  const VoiceId music = audio_.play(shot_, true, 1.0f);
  EXPECT_NE(a, b);
  audio_.stop(a);
  EXPECT_FALSE(audio_.isPlaying(a));
  EXPECT_TRUE(audio_.isPlaying(b));
  audio_.stop(a);  // twice: nothing more happens
  audio_.stop(kNoVoice);
  EXPECT_TRUE(audio_.isPlaying(b));
  audio_.stopAll();
  EXPECT_FALSE(audio_.isPlaying(b));
  EXPECT_FALSE(audio_.isPlaying(music));
}

TEST_F(NullAudioBackendTest, ReplayingGivesANewVoiceThatRunsFromTheStart) {
  const VoiceId first = audio_.play(shot_, false, 1.0f);
  now_ += 1.0;
  const VoiceId second = audio_.play(shot_, false, 1.0f);
  now_ += 1.0;
  // The first voice is now 2.0 s old, past its 1.5 s; the second is only 1.0 s old.
  EXPECT_FALSE(audio_.isPlaying(first));
  EXPECT_TRUE(audio_.isPlaying(second));
}

TEST_F(NullAudioBackendTest, AClockSteppingBackDoesNotEndVoices) {
  const VoiceId v = audio_.play(shot_, false, 1.0f);
  now_ -= 30.0;
  EXPECT_TRUE(audio_.isPlaying(v));
  // Back 30 s and forward 31.5 s leaves the clock 1.5 s after the start, exactly the clip's end.
  now_ += 30.0 + 1.5;
  EXPECT_FALSE(audio_.isPlaying(v));
}

TEST_F(NullAudioBackendTest, UpdateForgetsEndedVoicesButKeepsLiveOnes) {
  const VoiceId ended = audio_.play(shot_, false, 1.0f);
  const VoiceId loop = audio_.play(shot_, true, 1.0f);
  now_ += 2.0;
  const VoiceId fresh = audio_.play(shot_, false, 1.0f);
  audio_.update();
  EXPECT_EQ(audio_.voiceCount(), 2u);
  EXPECT_FALSE(audio_.isPlaying(ended));
  EXPECT_TRUE(audio_.isPlaying(loop));
  EXPECT_TRUE(audio_.isPlaying(fresh));
}

TEST_F(NullAudioBackendTest, AClipOfUnknownLengthEndsAtOnce) {
  const AudioClip unknown = clipOfLength(0.0, /*lengthKnown=*/false);
  EXPECT_FALSE(audio_.isPlaying(audio_.play(unknown, false, 1.0f)));
}

TEST_F(NullAudioBackendTest, VolumesAreClamped) {
  // NaN fails every ordering comparison, so a clamp made of plain < and > tests would let it
  // through; it has to come out as 0.
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
  for (auto [given, kept] : cases) {
    const VoiceId v = audio_.play(shot_, true, given);
    EXPECT_EQ(audio_.volumeOf(v), kept) << given;
    audio_.setVolume(v, 0.25f);
    EXPECT_EQ(audio_.volumeOf(v), 0.25f);
  }
}

TEST(AudioFacadeTest, HeadlessUsesTheNullBackendOnTheGivenClock) {
  double now = 0.0;
  // The clock is captured by reference, so now must outlive the backend that reads it.
  Audio::init(/*headless=*/true, [&now] { return now; });
  EXPECT_TRUE(Audio::initialized());
  EXPECT_EQ(Audio::backend().name(), "null");
  const AudioClip clip = clipOfLength(0.25);
  const VoiceId v = Audio::backend().play(clip, false, 1.0f);
  EXPECT_TRUE(Audio::backend().isPlaying(v));
  now = 0.25;
  EXPECT_FALSE(Audio::backend().isPlaying(v));
  Audio::shutdown();
  EXPECT_FALSE(Audio::initialized());
  // Code that plays a sound without audio set up gets a silent backend, not a crash.
  EXPECT_EQ(Audio::backend().name(), "null");
  Audio::backend().play(clip, false, 1.0f);
  Audio::shutdown();
}

}  // namespace
}  // namespace eng
