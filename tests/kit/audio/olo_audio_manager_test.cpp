/*
 * Checks the audio manager, its pooled players and the components that play through it, on a
 * silent backend and a real preferences store. The backend's clock is the engine's unscaled time,
 * so sounds begin and end only as run() steps the world. Players move between two class-wide
 * lists, playAudios while in use and hideAudios once finished, and those lists outlive a world,
 * which is why tests clear them or destroy the manager by hand. The music and sound switches are
 * class-wide calls too, and they are read from and written to the store.
 */
#include "kit/audio/olo_audio_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/store/prefs_store.h"
#include "engine/audio/audio_log.h"
#include "kit/audio/olo_play_ambience.h"
#include "kit/audio/olo_play_audio.h"
#include "kit/audio/olo_play_music.h"

namespace {

using farshot::Olo_AudioManager;
using farshot::Olo_AudioObject;
using farshot::Olo_AudioSetting;

// The third field is the duration times the 1000 before it, so 0.5 seconds gives 500. The byte
// vector stays empty: a clip here has a length to play out but no sound data.
eng::AudioClipPtr clip(const char* path, double seconds) {
  eng::AudioStreamInfo info{1, 1000, static_cast<std::uint64_t>(seconds * 1000), true};
  return std::make_shared<const eng::AudioClip>(path, info, std::vector<std::uint8_t>{});
}

// The test name and the process id keep the path apart for tests that run at the same time in
// separate processes.
std::string tempPrefsPath() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return (std::filesystem::temp_directory_path() /
          (std::string("farshot_audio_") + test->name() + "_" + std::to_string(::getpid()) + ".sqlite3"))
      .string();
}

// One world per test on the null backend and a fresh store. The manager and its pool
// are class-wide, so each test starts them empty.
class AudioManagerTest : public ::testing::Test {
 protected:
  // The file is removed before the store opens it, so switches saved by an earlier run cannot leak
  // in.
  void SetUp() override {
    path_ = tempPrefsPath();
    std::filesystem::remove(path_);
    eng::PrefsStore::instance().open(path_);
    eng::Audio::init(true, [] { return eng::Time::unscaledTime(); });
    world_ = std::make_unique<eng::World>();
    Olo_AudioManager::playAudios.clear();
    Olo_AudioManager::hideAudios.clear();
  }
  // The world goes first, while audio and the store are still up, because destroying a manager
  // saves its switches. The store is closed before its files are deleted, including the two that
  // SQLite keeps beside the database in write-ahead mode.
  void TearDown() override {
    world_.reset();
    eng::Audio::shutdown();
    eng::PrefsStore::instance().close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }
  // Rounds up to whole steps of 0.05 s, so run(0.12) takes three. The 1e-9 keeps a sum of steps
  // that lands just under the target from adding one more frame.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) world_->step(0.05);
  }
  // Asks inter() each time, because tests destroy the manager or replace the world. A reference
  // kept across either would dangle.
  Olo_AudioManager& manager() { return Olo_AudioManager::inter(); }
  // The old world goes first: only one world is current at a time.
  void newWorld() {
    world_.reset();
    world_ = std::make_unique<eng::World>();
  }

  std::string path_;
  std::unique_ptr<eng::World> world_;
  // The tests lean on these lengths: run(0.6) outlasts an effect, and 3 s outlasts the music. The
  // last part of the path becomes the name of the player's object.
  eng::AudioClipPtr shot_ = clip("Sound/Shot", 0.5);
  eng::AudioClipPtr hit_ = clip("Sound/Hit", 0.5);
  eng::AudioClipPtr menu_ = clip("Music/Menu", 1.0);
  eng::AudioClipPtr battle_ = clip("Music/Battle", 1.0);
};

TEST_F(AudioManagerTest, InterMakesOnePersistentManagerNamedAsTheGameExpects) {
  Olo_AudioManager& m = manager();
  EXPECT_EQ(&Olo_AudioManager::inter(), &m);
  EXPECT_EQ(m.sceneObject().name(), "Olo_AudioManger");
  EXPECT_TRUE(m.sceneObject().persistent());
  // With nothing stored, both switches read false, which means music and sound are on.
  EXPECT_FALSE(Olo_AudioManager::musiceOff());
  EXPECT_FALSE(Olo_AudioManager::soundOff());
}

TEST_F(AudioManagerTest, OverlappingShotsUseOnePlayerEachUnlessOnlyOnePlay) {
  struct Case {
    bool isOnlyOne;
    std::size_t players;
  } cases[] = {{false, 3}, {true, 1}};
  // The starts fall at 0, 0.2 and 0.4 s, all inside the first shot's 0.5 s, so no player is free
  // for reuse. Separate shots therefore need three players, while the only-one case restarts the
  // first.
  for (const Case& c : cases) {
    Olo_AudioObject* first = manager().Play(shot_, false, c.isOnlyOne);
    run(0.2);
    manager().Play(shot_, false, c.isOnlyOne);
    run(0.2);
    Olo_AudioObject* last = manager().Play(shot_, false, c.isOnlyOne);
    EXPECT_EQ(Olo_AudioManager::playAudios.size(), c.players) << "isOnlyOne " << c.isOnlyOne;
    if (c.isOnlyOne) {
      EXPECT_EQ(last, first);
      // Restarted 0.4 s in: still sounding past the first start's end.
      run(0.3);
      EXPECT_TRUE(first->isPlaying());
      EXPECT_EQ(Olo_AudioManager::playAudios.size(), 1u);
    }
    // Lets every shot run out, so the next case starts with no player in use.
    run(1.0);
    EXPECT_TRUE(Olo_AudioManager::playAudios.empty());
  }
}

TEST_F(AudioManagerTest, FinishedPlayersAreReusedLastInFirstOut) {
  Olo_AudioObject* a = manager().Play(shot_, false, false);
  Olo_AudioObject* b = manager().Play(hit_, false, false);
  Olo_AudioObject* c = manager().Play(shot_, false, false);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->sceneObject().name(), "Shot");
  EXPECT_EQ(b->sceneObject().name(), "Hit");
  EXPECT_TRUE(a->sceneObject().parent() == &manager().sceneObject());

  int finished = 0;
  // The comparison counts only calls that pass this very player, so the total of 1 proves both the
  // argument and that it fires once.
  a->onPlayFinish.add([&](Olo_AudioObject* o) { finished += o == a; });
  run(0.6);  // all end in the same frame and go idle in update order a, b, c
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(a->sceneObject().activeSelf());
  EXPECT_FALSE(a->isPlaying());
  ASSERT_EQ(Olo_AudioManager::hideAudios.size(), 3u);

  // The idle list works as a stack: a, b and c went in, so c comes out first. The clip has no say
  // in it, as c last played the shot and now plays the hit.
  EXPECT_EQ(manager().Play(hit_, false, false), c);
  EXPECT_EQ(manager().Play(hit_, false, false), b);
  EXPECT_EQ(manager().Play(hit_, false, false), a);
  // All three idle players are taken again, so this request has to make a fourth. The child count
  // of 4 shows that the earlier ones were reused and not replaced.
  Olo_AudioObject* grown = manager().Play(hit_, false, false);
  EXPECT_TRUE(grown != a && grown != b && grown != c);
  EXPECT_EQ(manager().sceneObject().childCount(), 4u);
}

TEST_F(AudioManagerTest, SoundOffSilencesEffectsButNotMusic) {
  Olo_AudioManager::soundOff(true);
  EXPECT_EQ(manager().Play(shot_, false, false), nullptr);
  // The two flags sit in a different order here: the setting has its music flag last, while Play
  // takes it second. This is therefore an effect, and the switch blocks it.
  EXPECT_EQ(manager().Play(Olo_AudioSetting{shot_, true, false}), nullptr);
  Olo_AudioObject* music = manager().Play(menu_, true, false);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->audionSource->isPlaying());
  EXPECT_EQ(manager().Play(eng::AudioClipPtr{}, false, false), nullptr);
}

TEST_F(AudioManagerTest, APlacesBedLoopsWhileTheSoundSwitchIsOnAndFallsSilentWhenItGoesOff) {
  // Set before the bed first runs, since its volume is the product of the two: 0.5 * 0.6 = 0.3.
  manager().soundVolume = 0.5f;
  auto& bed = world_->createObject("Ambience").addComponent<farshot::Olo_PlayAmbience>();
  bed.audioClip = shot_;
  bed.volume = 0.6f;
  run(2.0);  // four times the clip's length: the bed never ends
  ASSERT_TRUE(bed.sounding());
  const auto* source = bed.sceneObject().getComponent<eng::AudioSource>();
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.3f);
  Olo_AudioManager::soundOff(true);
  // The bed follows the switch as the world steps, so frames must pass before sounding() can
  // change.
  run(0.1);
  EXPECT_FALSE(bed.sounding());
  Olo_AudioManager::soundOff(false);
  run(0.1);
  EXPECT_TRUE(bed.sounding());
  // No step follows: deactivating the object has to silence the source at once.
  bed.sceneObject().setActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioManagerTest, MusicLoopsAndANewRequestReplacesTheClipOnTheSamePlayer) {
  // Music flag last, so this is the same kind of request as Play(menu_, true, false).
  Olo_AudioObject* music = manager().Play(Olo_AudioSetting{menu_, false, true});
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(Olo_AudioManager::musicAudioObject(), music);
  run(3.0);  // longer than the clip: music never finishes
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->audionSource->isPlaying());

  EXPECT_EQ(manager().Play(battle_, true, false), music);
  EXPECT_EQ(music->audioClip, battle_);
  EXPECT_EQ(music->sceneObject().name(), "Battle");
  EXPECT_EQ(Olo_AudioManager::playAudios.size(), 1u);
}

TEST_F(AudioManagerTest, MusicSwitchStopsAndRestartsTheSameClip) {
  Olo_AudioObject* music = manager().Play(menu_, true, false);
  ASSERT_NE(music, nullptr);
  Olo_AudioManager::musiceOff(true);
  EXPECT_FALSE(music->sceneObject().activeSelf());
  EXPECT_FALSE(music->audionSource->isPlaying());
  // A request refused while music is off must also leave the silenced player's clip alone. That is
  // why the menu clip, not the battle clip, comes back below.
  EXPECT_EQ(manager().Play(battle_, true, false), nullptr);

  Olo_AudioManager::musiceOff(false);
  EXPECT_TRUE(music->sceneObject().activeSelf());
  EXPECT_TRUE(music->audionSource->isPlaying());
  EXPECT_EQ(music->audioClip, menu_);
  // Writing the same value again does not restart anything.
  Olo_AudioManager::musiceOff(false);
  EXPECT_EQ(Olo_AudioManager::playAudios.size(), 1u);
}

TEST_F(AudioManagerTest, StopKeepsThePlayerListed) {
  Olo_AudioObject* music = manager().Play(menu_, true, false);
  manager().StopMusice();
  EXPECT_FALSE(music->sceneObject().activeSelf());
  // Stopping only deactivates the object. The player stays in playAudios, where the lookups for
  // music and for a clip still find it.
  EXPECT_EQ(Olo_AudioManager::musicAudioObject(), music);
  Olo_AudioObject* shot = manager().Play(shot_, false, false);
  manager().Stop(shot);
  run(1.0);  // inactive: it never reports finishing
  EXPECT_EQ(manager().PlayListHaveAudio(shot_), shot);
}

TEST_F(AudioManagerTest, SwitchesAreSavedAsTrueFalseOnQuitDisableAndDestroy) {
  enum class Trigger { Quit, Disable, Destroy };
  for (Trigger trigger : {Trigger::Quit, Trigger::Disable, Trigger::Destroy}) {
    // Wipes the keys saved by the previous trigger, otherwise the hasKey check below would see
    // them.
    eng::PrefsStore::instance().deleteAll();
    Olo_AudioManager::musiceOff(true);
    Olo_AudioManager::soundOff(false);
    auto& store = eng::PrefsStore::instance();
    EXPECT_FALSE(store.hasKey("AudionSetting_MusiceOff")) << "not written when changed";
    switch (trigger) {
      case Trigger::Quit:
        world_->quit();
        break;
      case Trigger::Disable:
        manager().enabled(false);
        break;
      case Trigger::Destroy:
        world_->destroyNow(manager().sceneObject());
        break;
    }
    EXPECT_EQ(store.getString("AudionSetting_MusiceOff"), "True") << static_cast<int>(trigger);
    EXPECT_EQ(store.getString("AudionSetting_SoundOff"), "False") << static_cast<int>(trigger);

    // The next run (a new world) reads them back.
    newWorld();
    // Written once the old world is gone, so no save by its manager can overwrite it, and before
    // the new manager is first used, since that is when the switches are read. It differs from the
    // False just saved, so a value left in memory would show.
    store.setString("AudionSetting_SoundOff", "True");
    EXPECT_TRUE(Olo_AudioManager::musiceOff());
    EXPECT_TRUE(Olo_AudioManager::soundOff());
    // Ends this pass's manager, so the next trigger acts on a new one.
    world_->destroyNow(manager().sceneObject());
    newWorld();
  }
}

TEST_F(AudioManagerTest, OnlyTheExactTextTrueSwitchesOff) {
  auto& store = eng::PrefsStore::instance();
  // Stored before anything touches the manager. Neither lowercase text nor the integer 1 counts as
  // "True", so both switches stay false.
  store.setString("AudionSetting_MusiceOff", "true");
  store.setInt("AudionSetting_SoundOff", 1);
  EXPECT_FALSE(Olo_AudioManager::musiceOff());
  EXPECT_FALSE(Olo_AudioManager::soundOff());
}

TEST_F(AudioManagerTest, AMissingResourceLogsAndPlaysNothing) {
  eng::LogCapture log;
  EXPECT_EQ(manager().Play("NoSuchShot"), nullptr);
  // The folder comes from the kind of request: Sound/ for an effect, Music/ when the second
  // argument is true. The wording is matched exactly as the manager logs it.
  EXPECT_TRUE(log.containsError("Not Found Audion:Sound/NoSuchShot"));
  EXPECT_EQ(manager().Play("NoSuchTheme", true), nullptr);
  EXPECT_TRUE(log.containsError("Not Found Audion:Music/NoSuchTheme"));
  EXPECT_TRUE(Olo_AudioManager::playAudios.empty());
}

TEST_F(AudioManagerTest, ANewManagerAfterTheOldOneDiedNeverHandsOutItsDeadPlayers) {
  manager().Play(shot_, false, false);
  manager().Play(menu_, true, false);
  run(0.6);
  // At this point the shot's player is idle and the music's is still in use, so both class-wide
  // lists hold players that are about to die with the manager.
  ASSERT_FALSE(Olo_AudioManager::hideAudios.empty());
  world_->destroyNow(manager().sceneObject());

  Olo_AudioObject* fresh = manager().Play(hit_, false, false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->audionSource->isPlaying());
  EXPECT_EQ(Olo_AudioManager::musicAudioObject(), nullptr);
  // The new effect is still sounding, so the music must get a player of its own.
  EXPECT_NE(manager().Play(battle_, true, false), fresh);
}

TEST_F(AudioManagerTest, PlayAudioComponentPlaysItsClipAsAnEffect) {
  auto& button = world_->createObject("Button").addComponent<farshot::Olo_PlayAudio>();
  button.audioClip = hit_;
  button.Play();
  ASSERT_EQ(Olo_AudioManager::playAudios.size(), 1u);
  EXPECT_FALSE(Olo_AudioManager::playAudios[0]->isMusice);
  EXPECT_EQ(Olo_AudioManager::playAudios[0]->audioClip, hit_);
}

// A scene's music: the menu's clip on entry, the level's clip on the same player when a
// level starts, and the switch obeyed both ways, also when it comes on after the scene
// started with music off (no player yet) or in a scene other than the one silenced.
TEST_F(AudioManagerTest, SceneMusicPlaysItsClipAndFollowsTheSwitch) {
  // Sets the clip before any frame runs, then steps so the component can act on it.
  auto sceneMusic = [this](const eng::AudioClipPtr& c) -> farshot::Olo_PlayMusic& {
    auto& m = world_->createObject("Music").addComponent<farshot::Olo_PlayMusic>();
    m.audioClip = c;
    run(0.1);
    return m;
  };
  sceneMusic(menu_);
  Olo_AudioObject* music = Olo_AudioManager::musicAudioObject();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->audioClip, menu_);
  EXPECT_TRUE(music->audionSource->isPlaying());

  newWorld();  // the level: its clip on the same persistent player
  Olo_AudioManager::playAudios.clear();
  Olo_AudioManager::hideAudios.clear();
  // The manager pointer is class-wide like the two lists, so all three are reset by hand to give
  // the new world an empty start.
  Olo_AudioManager::_inter = nullptr;
  // Puts the menu's music on a player first, so that the single entry checked below proves the
  // level's clip took that player over.
  manager().Play(menu_, true, false);
  sceneMusic(battle_);
  ASSERT_EQ(Olo_AudioManager::playAudios.size(), 1u);
  EXPECT_EQ(Olo_AudioManager::musicAudioObject()->audioClip, battle_);

  Olo_AudioManager::musiceOff(true);
  run(0.5);
  EXPECT_FALSE(Olo_AudioManager::musicAudioObject()->audionSource->isPlaying()) << "off stays off";
  newWorld();  // the menu again, entered with music off: nothing plays, no player is made
  Olo_AudioManager::playAudios.clear();
  Olo_AudioManager::hideAudios.clear();
  Olo_AudioManager::_inter = nullptr;
  // Writes the field itself, so music is already off when the scene is entered and none of the
  // setter's work has run.
  manager()._musiceOff = true;
  sceneMusic(menu_);
  EXPECT_EQ(Olo_AudioManager::musicAudioObject(), nullptr);
  // There is no silenced player to restart, so the scene's music component has to make the request
  // during the frames that follow.
  Olo_AudioManager::musiceOff(false);
  run(0.1);
  music = Olo_AudioManager::musicAudioObject();
  ASSERT_NE(music, nullptr) << "switched on later: the scene's music starts";
  EXPECT_EQ(music->audioClip, menu_);
  EXPECT_TRUE(music->audionSource->isPlaying());
}

// Every voice started through an audio source is logged with its clip, for --state-out.
TEST_F(AudioManagerTest, StartedSoundsAreLoggedWithTheirClips) {
  // The log is class-wide, so starts from earlier tests would be counted as well.
  eng::AudioLog::reset();
  manager().Play(shot_, false, false);
  manager().Play(shot_, false, false);
  manager().Play(menu_, true, false);
  Olo_AudioManager::soundOff(true);
  manager().Play(hit_, false, false);  // switched off: not started, not logged
  const auto& counts = eng::AudioLog::counts();
  EXPECT_EQ(counts, (std::map<std::string, int>{{"Music/Menu", 1}, {"Sound/Shot", 2}}));
  ASSERT_EQ(eng::AudioLog::recent().size(), 3u);
  EXPECT_EQ(eng::AudioLog::recent().back().clip, "Music/Menu");
  EXPECT_TRUE(eng::AudioLog::recent().back().loop);
  // No frame passes between the starts, so their times may be equal.
  EXPECT_GE(eng::AudioLog::recent().back().at, eng::AudioLog::recent().front().at);
}

}  // namespace
