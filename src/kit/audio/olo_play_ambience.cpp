/*
 * Keeps a looping clip in step with the sound switch and effects volume by checking both on each
 * update. No change event is needed: the source is stopped, adjusted or started as the current
 * settings require.
 */
#include "kit/audio/olo_play_ambience.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"

namespace farshot {

eng::AudioSource* Olo_PlayAmbience::source() {
  eng::AudioSource* s = sceneObject().getComponent<eng::AudioSource>();
  return s ? s : &sceneObject().addComponent<eng::AudioSource>();
}

bool Olo_PlayAmbience::sounding() const {
  const eng::AudioSource* s = sceneObject().getComponent<eng::AudioSource>();
  return s && s->isPlaying();
}

void Olo_PlayAmbience::update() {
  if (!audioClip) return;
  eng::AudioSource* s = source();
  if (Olo_AudioManager::soundOff()) {
    if (s->isPlaying()) s->stop();
    return;
  }
  const float v = volume * Olo_AudioManager::inter().soundVolume;
  // The volume is passed on only when the product changes, for example 0.7 * 0.5 = 0.35.
  // playingVolume_ starts at -1, so a first product of zero or more is applied before the clip
  // starts.
  if (v != playingVolume_) {
    s->volume(v);
    playingVolume_ = v;
  }
  // Covers the first start as well as the switch coming back on.
  if (!s->isPlaying()) {
    s->clip(audioClip);
    s->loop(true);
    s->play();
  }
}

void Olo_PlayAmbience::onDisable() {
  // Looks the source up directly, because source() would add one just to stop it.
  if (eng::AudioSource* s = sceneObject().getComponent<eng::AudioSource>()) s->stop();
}

FARSHOT_REGISTER(Olo_PlayAmbience) {
  eng::registerComponent<Olo_PlayAmbience>("Olo_PlayAmbience")
      .field("audioClip", &Olo_PlayAmbience::audioClip)
      .field("volume", &Olo_PlayAmbience::volume);
}

}  // namespace farshot
