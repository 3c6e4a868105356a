#pragma once
// Olo_PlayAudio: a sound effect that controls and animation events fire by calling
// Play(); the clip is scene data.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace farshot {

class Olo_PlayAudio : public eng::Component {
 public:
  eng::AudioClipPtr audioClip;

  void Play();
};

}  // namespace farshot
