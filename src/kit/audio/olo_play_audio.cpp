/*
 * Passes its clip to the audio manager as a plain effect, so repeated calls overlap on separate
 * pooled players.
 */
#include "kit/audio/olo_play_audio.h"

#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"

namespace farshot {

void Olo_PlayAudio::Play() { Olo_AudioManager::inter().Play(audioClip, false, false); }

FARSHOT_REGISTER(Olo_PlayAudio) {
  eng::registerComponent<Olo_PlayAudio>("Olo_PlayAudio").field("audioClip", &Olo_PlayAudio::audioClip);
}

}  // namespace farshot
