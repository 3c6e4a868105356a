/*
 * Requests its clip as music at start, then compares it with the music player on each update and
 * asks again when they differ.
 */
#include "kit/audio/olo_play_music.h"

#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"

namespace farshot {

void Olo_PlayMusic::Play() {
  if (audioClip) Olo_AudioManager::inter().Play(audioClip, true, false);
}

void Olo_PlayMusic::update() {
  if (!audioClip || Olo_AudioManager::musiceOff()) return;
  const Olo_AudioObject* music = Olo_AudioManager::musicAudioObject();
  // A player that is not playing is left alone; one playing this clip already is not restarted.
  if (!music || (music->isPlaying() && music->audioClip != audioClip)) Play();
}

FARSHOT_REGISTER(Olo_PlayMusic) {
  eng::registerComponent<Olo_PlayMusic>("Olo_PlayMusic").field("audioClip", &Olo_PlayMusic::audioClip);
}

}  // namespace farshot
