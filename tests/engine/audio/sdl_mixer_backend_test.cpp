/*
 * Runs the real mixer backend, mostly on SDL's dummy driver, so the tests need no sound card but
 * do pass in real time. Clips are built as WAV bytes, probed, and handed to the mixer, which
 * decodes them on play. Voices that should end by themselves are polled with a deadline, while the
 * effect of a stop is checked at once. The driver is chosen through an environment variable shared
 * by the whole process, so it must be set before the mixer opens.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "audio_test_files.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// The frame count is cut to a whole number: 0.05 s at 22050 Hz is 1102.5, giving 1102 frames. The
// bytes are moved into the clip only after the probe has read them.
AudioClipPtr wavClip(double seconds, int channels = 1, int rate = 44100) {
  test::Bytes bytes = test::makeWav(
      {.channels = channels, .rate = rate, .bits = 16, .frames = static_cast<std::uint64_t>(seconds * rate)});
  const AudioProbe probe = probeAudio(bytes);
  EXPECT_TRUE(probe.info) << probe.error;
  return std::make_shared<const AudioClip>("Sound/Test", *probe.info, std::move(bytes));
}

// Polls with a generous deadline: the dummy driver mixes in real time on its own thread.
template <class Pred>
bool eventually(Pred pred, double seconds = 5.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last try after the deadline, in case the thread overslept and the condition came true
  // meanwhile.
  return pred();
}

class SdlMixerBackendTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, and so before any open() in it; the 1 replaces a
  // value already set.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void SetUp() override {
    mixer_ = SdlMixerBackend::open();
    // A fatal failure in SetUp skips the test body, so the tests can use mixer_ without a null
    // check.
    ASSERT_NE(mixer_, nullptr) << "the dummy driver should always open";
  }
  std::unique_ptr<SdlMixerBackend> mixer_;
};

TEST_F(SdlMixerBackendTest, OpensOnTheDummyDriverAndSaysSoundIsMuted) {
  // SetUp opened a mixer before the capture existed, so it is closed and opened again to catch the
  // lines written on opening.
  mixer_.reset();
  LogCapture log;
  mixer_ = SdlMixerBackend::open();
  ASSERT_NE(mixer_, nullptr);
  EXPECT_TRUE(mixer_->muted());
  EXPECT_TRUE(log.containsInfo("muted"));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(SdlMixerBackendTest, AOneShotEndsByItselfAndAStoppedLoopEndsAtOnce) {
  const auto clip = wavClip(0.05, 2, 22050);  // another rate and layout: the mixer converts
  const VoiceId shot = mixer_->play(*clip, false, 1.0f);
  ASSERT_NE(shot, kNoVoice);
  EXPECT_TRUE(mixer_->isPlaying(shot));
  EXPECT_TRUE(eventually([&] { return !mixer_->isPlaying(shot); })) << "a 50 ms clip never ended";

  const VoiceId loop = mixer_->play(*clip, true, 0.5f);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // four times the clip's length
  EXPECT_TRUE(mixer_->isPlaying(loop));
  mixer_->setVolume(loop, 0.1f);
  mixer_->stop(loop);
  // No polling here: stop() has to take effect before it returns.
  EXPECT_FALSE(mixer_->isPlaying(loop));
}

TEST_F(SdlMixerBackendTest, GrowsChannelsSoOverlappingSoundsAllPlay) {
  const auto clip = wavClip(2.0);
  const int first = mixer_->channelCount();
  std::vector<VoiceId> voices;
  // Asks for three times the channels present, for example 24 voices on 8 channels. The clip lasts
  // 2 s so that the first voices are still sounding when they are checked.
  for (int i = 0; i < first * 3; ++i) voices.push_back(mixer_->play(*clip, false, 0.2f));
  for (VoiceId v : voices) {
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(mixer_->isPlaying(v));
  }
  EXPECT_GE(mixer_->channelCount(), first * 3);
  EXPECT_EQ(mixer_->decodedClipCount(), 1u) << "one clip is decoded once, however often it plays";
  mixer_->stopAll();
  for (VoiceId v : voices) EXPECT_FALSE(mixer_->isPlaying(v));
}

// A voice id must name one playback, not just a channel. If it were only the channel, stopping the
// old id would silence the new loop.
TEST_F(SdlMixerBackendTest, AStaleVoiceDoesNotReachTheSoundThatTookItsChannel) {
  const auto clip = wavClip(1.0);
  const VoiceId old = mixer_->play(*clip, false, 1.0f);
  mixer_->stop(old);
  const VoiceId now = mixer_->play(*clip, true, 1.0f);  // lands on the freed channel
  ASSERT_NE(now, kNoVoice);
  EXPECT_FALSE(mixer_->isPlaying(old));
  mixer_->stop(old);
  mixer_->setVolume(old, 0.0f);
  EXPECT_TRUE(mixer_->isPlaying(now));
}

TEST_F(SdlMixerBackendTest, AnUndecodableClipIsRefusedWithOneLine) {
  // Probed as a clip, but the bytes are not a file the mixer reads.
  const AudioClip bad("Sound/Bad", AudioStreamInfo{1, 44100, 100, true}, test::Bytes(256, 0x11));
  LogCapture log;
  EXPECT_EQ(mixer_->play(bad, false, 1.0f), kNoVoice);
  // The second refusal must stay silent, or a broken clip played often would flood the log.
  EXPECT_EQ(mixer_->play(bad, false, 1.0f), kNoVoice);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Sound/Bad"), std::string::npos);
}

TEST_F(SdlMixerBackendTest, FreesTheDecodedClipOnceTheClipIsGone) {
  auto clip = wavClip(0.5);
  const VoiceId v = mixer_->play(*clip, true, 1.0f);
  ASSERT_EQ(mixer_->decodedClipCount(), 1u);
  mixer_->update();
  EXPECT_EQ(mixer_->decodedClipCount(), 1u);
  // The test held the only owning pointer, so the clip dies here. The next update() has to notice,
  // drop the decoded copy and end the voice, which loops and would not end by itself.
  clip.reset();
  mixer_->update();
  EXPECT_EQ(mixer_->decodedClipCount(), 0u);
  EXPECT_FALSE(mixer_->isPlaying(v));
}

// Uses no fixture, since the suite setup would name the dummy driver. The variable stays unset
// afterwards, so a later test that wants the dummy has to set it again.
TEST(SdlMixerFallbackTest, OpensWithoutAnyDriverNamed) {
  // On a machine without a sound card this is the dummy fallback; with one, the real device.
  unsetenv("SDL_AUDIODRIVER");
  LogCapture log;
  auto mixer = SdlMixerBackend::open();
  ASSERT_NE(mixer, nullptr);
  if (mixer->muted()) {
    EXPECT_TRUE(log.containsInfo("no sound device")) << "the fallback says why";
  }
  const auto clip = wavClip(0.05);
  // Volume 0 keeps the test inaudible on a real device, while the voice still has to run to its
  // end.
  const VoiceId v = mixer->play(*clip, false, 0.0f);
  EXPECT_TRUE(eventually([&] { return !mixer->isPlaying(v); }));
}

TEST(AudioFacadeMixerTest, AWindowRunGetsTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::init(/*headless=*/false, nullptr);
  EXPECT_EQ(Audio::backend().name(), "sdl_mixer");
  Audio::shutdown();
}

}  // namespace
}  // namespace eng
