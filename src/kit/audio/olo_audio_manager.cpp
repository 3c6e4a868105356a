/*
 * Plays clips on pooled players and holds the user's sound settings. Requests by setting or by
 * name end in the Play that takes a clip, which checks the matching switch, picks a player, starts
 * it and then sets its volume. GetAudioObject moves a player from hideAudios to playAudios, and
 * the player's onPlayFinish event brings it back through OnAudioPlayFinish. Both lists belong to
 * the class, while the switches and volumes live in the manager that inter() creates.
 */
#include "kit/audio/olo_audio_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip_cache.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"

namespace farshot {

namespace {
// Load compares the stored text with kTrue exactly and Save writes these same strings, so changing
// kTrue would misread switches saved earlier.
constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";
}  // namespace

Olo_AudioManager& Olo_AudioManager::inter() {
  if (Olo_AudioManager* manager = _inter.get()) return *manager;
  eng::World& world = eng::World::current();
  eng::SceneObject& object = world.createObject("Olo_AudioManger");
  Olo_AudioManager& manager = object.addComponent<Olo_AudioManager>();
  world.keepAcrossLoads(object);
  _inter = &manager;
  // Must run before the manager is used: otherwise it would play with the default settings, and a
  // later Save would write those defaults over the stored switches.
  manager.Load();
  return manager;
}

void Olo_AudioManager::musiceOff(bool value) {
  Olo_AudioManager& manager = inter();
  // Setting the value it already has neither stops nor restarts the music. Without a music player
  // only the flag changes.
  if (value != manager._musiceOff) {
    if (Olo_AudioObject* music = musicAudioObject()) {
      if (value)
        music->Stop();
      else
        music->Play();
    }
  }
  manager._musiceOff = value;
}

namespace {

float storedVolume(std::string_view key) {
  const float v = eng::PrefsStore::instance().getFloat(key, 1);
  if (std::isfinite(v) && v >= 0 && v <= 1) return v;
  const float fixed = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  eng::log::error("Olo_AudioManager: \"", key, "\" holds ", v, ", outside 0..1; using ", fixed);
  return fixed;
}

// The finite test is needed because clamp lets NaN through: its comparisons with NaN are false.
float cleanVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// A player has no source until its first Play, and then this does nothing. That is why the manager
// starts a clip before it sets the volume.
void applyVolume(Olo_AudioObject* player, float v) {
  if (!player) return;
  if (eng::AudioSource* source = player->audionSource.get()) source->volume(v);
}

}  // namespace

void Olo_AudioManager::setMusicVolume(float v) {
  Olo_AudioManager& manager = inter();
  manager.musicVolume = cleanVolume(v);
  eng::PrefsStore::instance().setFloat(musicVolumeSaveID, manager.musicVolume);
  applyVolume(musicAudioObject(), manager.musicVolume);
}

void Olo_AudioManager::setSoundVolume(float v) {
  Olo_AudioManager& manager = inter();
  manager.soundVolume = cleanVolume(v);
  eng::PrefsStore::instance().setFloat(soundVolumeSaveID, manager.soundVolume);
}

Olo_AudioObject* Olo_AudioManager::musicAudioObject() {
  for (const auto& ref : playAudios)
    if (Olo_AudioObject* player = ref.get(); player && player->isMusice) return player;
  return nullptr;
}

Olo_AudioObject* Olo_AudioManager::Play(const Olo_AudioSetting& audioSetting) {
  return Play(audioSetting.audioClip, audioSetting.isMusic, audioSetting.isOnlyOnePlay);
}

Olo_AudioObject* Olo_AudioManager::Play(const eng::AudioClipPtr& audionClip, bool isMusice, bool isOnlyOne) {
  if (!audionClip) return nullptr;
  if (!isMusice) {
    if (_soundOff) return nullptr;
    if (isOnlyOne)
      if (Olo_AudioObject* playing = PlayListHaveAudio(audionClip)) {
        playing->Play(audionClip, false);
        applyVolume(playing, soundVolume);
        return playing;
      }
    Olo_AudioObject* player = GetAudioObject();
    player->Play(audionClip, false);
    applyVolume(player, soundVolume);
    return player;
  }
  if (_musiceOff) return nullptr;
  // The one music player is reused whatever its clip, so isOnlyOne has no effect on music.
  if (Olo_AudioObject* music = musicAudioObject()) {
    music->Play(audionClip, true);
    applyVolume(music, musicVolume);
    return music;
  }
  Olo_AudioObject* player = GetAudioObject();
  player->Play(audionClip, true);
  applyVolume(player, musicVolume);
  return player;
}

Olo_AudioObject* Olo_AudioManager::Play(std::string_view audionName, bool isMusice, bool isOnlyOne) {
  const std::string path = std::string(isMusice ? "Music/" : "Sound/") + std::string(audionName);
  // The clip is loaded before a switch is checked, so a missing resource is logged even with sound
  // off. An effect named "Shot" is looked up as "Sound/Shot".
  const eng::AudioClipPtr clip = eng::loadAudioClip(path);
  if (!clip) {
    eng::log::error("Not Found Audion:", path);
    return nullptr;
  }
  return Play(clip, isMusice, isOnlyOne);
}

Olo_AudioObject* Olo_AudioManager::PlayListHaveAudio(const eng::AudioClipPtr& clip) const {
  for (const auto& ref : playAudios)
    if (Olo_AudioObject* player = ref.get(); player && player->audioClip == clip) return player;
  return nullptr;
}

// The player returned is already in playAudios but not yet started. The caller must Play it: a
// player that never starts never reports finishing, so it would not return to hideAudios.
Olo_AudioObject* Olo_AudioManager::GetAudioObject() {
  dropDead(playAudios);
  dropDead(hideAudios);
  if (hideAudios.empty()) {
    eng::SceneObject& child = sceneObject().createChild("Olo_AudioObject");
    // Idle players are inactive; Play activates them.
    child.setActive(false);
    Olo_AudioObject& player = child.addComponent<Olo_AudioObject>();
    hideAudios.emplace_back(&player);
    // Subscribed once, at creation; reuse keeps the subscription, so one finish makes one call.
    player.onPlayFinish.add(this, &Olo_AudioManager::OnAudioPlayFinish);
  }
  Olo_AudioObject* player = hideAudios.back().get();
  hideAudios.pop_back();
  playAudios.emplace_back(player);
  return player;
}

void Olo_AudioManager::OnAudioPlayFinish(Olo_AudioObject* finishAudio) {
  const eng::Ref<Olo_AudioObject> ref(finishAudio);
  auto it = std::find(playAudios.begin(), playAudios.end(), ref);
  if (it != playAudios.end()) playAudios.erase(it);
  // A player listed twice as idle could be handed to two sounds at once.
  if (std::find(hideAudios.begin(), hideAudios.end(), ref) == hideAudios.end()) hideAudios.push_back(ref);
}

// Unlike Olo_AudioObject::Stop, this leaves _isPlaying as it was.
void Olo_AudioManager::Stop(Olo_AudioObject* audionObj) {
  if (audionObj) audionObj->sceneObject().setActive(false);
}

void Olo_AudioManager::StopMusice() {
  if (Olo_AudioObject* music = musicAudioObject()) Stop(music);
}

void Olo_AudioManager::Load() {
  const eng::PrefsStore& store = eng::PrefsStore::instance();
  _musiceOff = store.getString(musiceSaveID) == kTrue;
  _soundOff = store.getString(soundSaveID) == kTrue;
  musicVolume = storedVolume(musicVolumeSaveID);
  soundVolume = storedVolume(soundVolumeSaveID);
}

// Uses the members rather than inter(), so saving during teardown cannot create a new manager. The
// volumes are absent because their setters store them.
void Olo_AudioManager::Save() {
  eng::PrefsStore& store = eng::PrefsStore::instance();
  store.setString(musiceSaveID, _musiceOff ? kTrue : kFalse);
  store.setString(soundSaveID, _soundOff ? kTrue : kFalse);
}

void Olo_AudioManager::dropDead(std::vector<eng::Ref<Olo_AudioObject>>& list) {
  std::erase_if(list, [](const eng::Ref<Olo_AudioObject>& ref) { return !ref; });
}

FARSHOT_REGISTER(Olo_AudioManager) {
  eng::registerRecord<Olo_AudioSetting>("Olo_AudioSetting")
      .field("audioClip", &Olo_AudioSetting::audioClip)
      .field("isOnlyOnePlay", &Olo_AudioSetting::isOnlyOnePlay)
      .field("isMusic", &Olo_AudioSetting::isMusic);
  eng::registerComponent<Olo_AudioManager>("Olo_AudioManager")
      .field("_musiceOff", &Olo_AudioManager::_musiceOff)
      .field("_soundOff", &Olo_AudioManager::_soundOff)
      .field("musicVolume", &Olo_AudioManager::musicVolume)
      .field("soundVolume", &Olo_AudioManager::soundVolume);
}

}  // namespace farshot
