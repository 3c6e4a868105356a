#pragma once
// Olo_AudioObject: one pooled sound player, a child of the audio manager's object with
// one engine AudioSource. The manager owns the pool (see olo_audio_manager.h) and moves
// a player back to its idle list when onPlayFinish reports that the sound ended by
// itself. A music player loops and never reports finishing.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"

namespace farshot {

class Olo_AudioObject : public eng::Component {
 public:
  using OnPlayFinish = eng::Event<void(Olo_AudioObject* finishAudio)>;

  OnPlayFinish onPlayFinish;
  eng::Ref<eng::AudioSource> audionSource;  // made on first play
  bool isMusice = false;
  bool _isPlaying = false;
  eng::AudioClipPtr audioClip;  // the clip last given to this player

  bool isPlaying() const { return _isPlaying; }

  // Renames the object after the clip, activates it and starts the clip from the top.
  void Play(eng::AudioClipPtr clip, bool _isMusice);
  // The current clip again, from the top.
  void Play() { Play(audioClip, isMusice); }
  // Silences and deactivates; no finish is reported.
  void Stop();

  void update() override;

 private:
  eng::AudioSource& AddSource();
  void PlayFinish();
};

}  // namespace farshot
