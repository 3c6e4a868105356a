/*
 * Drives an audio source on the null backend, where no sound is needed: a voice ends when the
 * engine's clock passes its clip's length. Stepping the world moves that clock, so playback is
 * tested without real waiting. Tests read the result from the source itself or, for voice count
 * and volume, from the backend.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// At a rate of 1000 the frame count is the length in milliseconds: 0.5 s gives 500 frames. The
// sample bytes stay empty, as only the length matters here.
AudioClipPtr clipOfLength(double seconds) {
  AudioStreamInfo info{1, 1000, static_cast<std::uint64_t>(seconds * 1000), true};
  return std::make_shared<const AudioClip>("Sound/Beep", info, std::vector<std::uint8_t>{});
}

// A fresh world on the null backend timed by the engine's unscaled clock.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::init(true, [] { return Time::unscaledTime(); });
  }
  // Runs before the fixture's members are destroyed, so the world and its source outlive the audio
  // system for a moment.
  void TearDown() override { Audio::shutdown(); }
  void run(double seconds) {
    // The margin absorbs rounding in the sum of 0.05 steps. Without it, run(0.45) could take a
    // tenth step and reach 0.5 s, just where the clip ends.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) world.step(0.05);
  }

  World world;
  // Members are built in order of declaration: the world must come before the object, and the
  // object before its source.
  SceneObject& object = world.createObject("Speaker");
  AudioSource& source = object.addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, AOneShotEndsByItselfAndALoopDoesNot) {
  source.clip(clipOfLength(0.5));
  source.play();
  EXPECT_TRUE(source.isPlaying());
  run(0.45);
  EXPECT_TRUE(source.isPlaying());
  run(0.1);
  EXPECT_FALSE(source.isPlaying());

  source.loop(true);
  source.play();
  run(5);
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  source.clip(clipOfLength(0.5));
  source.play();
  run(0.4);
  source.play();
  run(0.4);  // 0.8 s after the first start, 0.4 s after the second
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, LeavingTheHierarchyOrDyingSilencesTheVoice) {
  source.clip(clipOfLength(10));
  source.loop(true);
  source.play();
  object.setActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.play();  // inactive: stays silent
  EXPECT_FALSE(source.isPlaying());

  object.setActive(true);
  source.play();
  source.enabled(false);
  EXPECT_FALSE(source.isPlaying());

  source.enabled(true);
  source.play();
  auto& backend = dynamic_cast<NullAudioBackend&>(Audio::backend());
  // Proves a voice is sounding before the object dies, so the zero afterwards means it was
  // released.
  ASSERT_EQ(backend.voiceCount(), 1u);
  world.destroyNow(object);
  EXPECT_EQ(backend.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeReachesTheSoundingVoice) {
  source.clip(clipOfLength(1));
  source.play();
  source.volume(0.25f);
  auto& backend = dynamic_cast<NullAudioBackend&>(Audio::backend());
  ASSERT_EQ(backend.voiceCount(), 1u);
  // The only voice is ours; ids start at 1 on a fresh backend.
  EXPECT_FLOAT_EQ(backend.volumeOf(1), 0.25f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndNoClipIsSilence) {
  source.play();  // no clip
  EXPECT_FALSE(source.isPlaying());

  SceneObject& other = world.createObject("Other");
  // Inactive while the clip and flag are set; otherwise the source would be enabled before it had
  // anything to play.
  other.setActive(false);
  AudioSource& awake = other.addComponent<AudioSource>();
  awake.clip(clipOfLength(1));
  awake.playOnAwake(true);
  EXPECT_FALSE(awake.isPlaying());
  other.setActive(true);
  EXPECT_TRUE(awake.isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndDefaultsAreQuiet) {
  EXPECT_FALSE(source.playOnAwake());
  EXPECT_FALSE(source.loop());
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  source.volume(3.0f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  source.volume(-1.0f);
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);
}

}  // namespace
}  // namespace eng
