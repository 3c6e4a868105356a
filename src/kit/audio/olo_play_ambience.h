#pragma once
// Olo_PlayAmbience: a place's ambient bed (wind, birds, insects, water), one on a scene object of
// each level scene. It loops its clip on an AudioSource of its own object while the player's sound
// switch is on, at its volume times the effects volume, and falls silent the frame the switch goes
// off (the effects of the manager's pool only stop at their next start; a bed never ends by itself).
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {
class AudioSource;
}

namespace farshot {

class Olo_PlayAmbience : public eng::Component {
 public:
  eng::AudioClipPtr audioClip;  // scene data: "Sound/AmbientForest", ...
  float volume = 0.7f;

  bool sounding() const;

  void onEnable() override { update(); }
  void update() override;
  void onDisable() override;

 private:
  eng::AudioSource* source();
  float playingVolume_ = -1;
};

}  // namespace farshot
