#pragma once
// Olo_AudioSetting: how a component wants one of its sounds played, set in the scene
// data of that component and handed to Olo_AudioManager::Play. Plain value.
#include "engine/audio/audio_clip.h"

namespace farshot {

struct Olo_AudioSetting {
  // None: nothing is played.
  eng::AudioClipPtr audioClip;
  // Restart the player already sounding this clip instead of starting a second one.
  bool isOnlyOnePlay = false;
  // The background music: looped, replaces the current music.
  bool isMusic = false;
};

}  // namespace farshot
