#pragma once
// Olo_AudioManager: every sound effect and the background music go through here.
// inter() makes the one manager on first use, on a root object "Olo_AudioManger" that
// is kept across scene loads, and reads the player's music and sound switches.
//
// The pool: players (Olo_AudioObject) are children of the manager's object. A player
// in use sits in playAudios; when its sound ends by itself it moves to hideAudios and
// is reused last-in first-out, so the pool grows to the most sounds heard at once and
// never shrinks. There is at most one music player; it never finishes, stays in
// playAudios and takes every later music request. A player silenced with Stop() stays
// in playAudios too, where PlayListHaveAudio and musicAudioObject still find it.
//
// The switches are written to the preferences store only when the application quits
// or the manager is disabled or destroyed, never when they change. The two volumes (0..1,
// beside the switches, which keep their meaning) are written the moment they change.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"
#include "kit/audio/olo_audio_object.h"
#include "kit/audio/olo_audio_setting.h"

namespace farshot {

class Olo_AudioManager : public eng::Component {
 public:
  static constexpr std::string_view musiceSaveID = "AudionSetting_MusiceOff";
  static constexpr std::string_view soundSaveID = "AudionSetting_SoundOff";
  static constexpr std::string_view musicVolumeSaveID = "AudioSetting_MusicVolume";
  static constexpr std::string_view soundVolumeSaveID = "AudioSetting_SoundVolume";

  static inline eng::Ref<Olo_AudioManager> _inter;
  // Class-wide for the whole run. Entries whose player was destroyed are dropped
  // before the pool is used, so a manager made after an earlier one died (a new world,
  // a quit) never hands out a dead player.
  static inline std::vector<eng::Ref<Olo_AudioObject>> playAudios;
  static inline std::vector<eng::Ref<Olo_AudioObject>> hideAudios;

  bool _musiceOff = false;
  bool _soundOff = false;
  float musicVolume = 1;
  float soundVolume = 1;

  // Needs a World (World::current()).
  static Olo_AudioManager& inter();

  static bool musiceOff() { return inter()._musiceOff; }
  // Off stops the music player; on restarts its clip from the beginning.
  static void musiceOff(bool value);
  static bool soundOff() { return inter()._soundOff; }
  // Sounds already playing keep playing.
  static void soundOff(bool value) { inter()._soundOff = value; }
  static Olo_AudioObject* musicAudioObject();
  // Clamped to 0..1 and stored at once; the music playing follows at once, effects from
  // their next sound.
  static void setMusicVolume(float v);
  static void setSoundVolume(float v);

  // Each returns the player used, or nullptr when nothing sounds (no clip, the switch
  // is off, the resource is missing). Callers may ignore the result.
  Olo_AudioObject* Play(const Olo_AudioSetting& audioSetting);
  Olo_AudioObject* Play(const eng::AudioClipPtr& audionClip, bool isMusice, bool isOnlyOne);
  // Loads "Music/<name>" for music, else "Sound/<name>".
  Olo_AudioObject* Play(std::string_view audionName, bool isMusice = false, bool isOnlyOne = false);

  Olo_AudioObject* PlayListHaveAudio(const eng::AudioClipPtr& clip) const;
  Olo_AudioObject* GetAudioObject();
  void OnAudioPlayFinish(Olo_AudioObject* finishAudio);
  // Silences the player by deactivating it; it stays in playAudios.
  void Stop(Olo_AudioObject* audionObj);
  void StopMusice();

  void Load();
  void Save();

  void onDisable() override { Save(); }
  void onDestroy() override { Save(); }
  void onApplicationQuit() override { Save(); }

 private:
  static void dropDead(std::vector<eng::Ref<Olo_AudioObject>>& list);
};

}  // namespace farshot
