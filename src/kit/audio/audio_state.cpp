// The "sound" section of --state-out: the player's two switches and the music the audio
// manager is playing (its clip, and whether it sounds). The voices themselves are in the
// engine's "audio" section.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"

namespace farshot {
namespace {

void writeSound(nlohmann::json& out) {
  // Reading must not make a manager: a run that never sounded reports none.
  const Olo_AudioManager* manager = Olo_AudioManager::_inter.get();
  out["manager"] = manager != nullptr;
  if (!manager) return;
  out["musiceOff"] = manager->_musiceOff;
  out["soundOff"] = manager->_soundOff;
  out["musicVolume"] = manager->musicVolume;
  out["soundVolume"] = manager->soundVolume;
  const Olo_AudioObject* music = Olo_AudioManager::musicAudioObject();
  const eng::AudioSource* source = music ? music->audionSource.get() : nullptr;
  out["music"] = {{"clip", music && music->audioClip ? nlohmann::json(music->audioClip->path()) : nullptr},
                  {"playing", source && source->isPlaying()}};
  int busy = 0;
  for (const auto& player : Olo_AudioManager::playAudios)
    if (player && player->isPlaying()) ++busy;
  out["players"] = busy;
}

}  // namespace

FARSHOT_REGISTER(SoundState) { eng::StateOut::add("sound", writeSound); }

}  // namespace farshot
