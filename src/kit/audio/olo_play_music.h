#pragma once
// Olo_PlayMusic: a scene's background music. One on a scene object of each scene that has
// music (the menu, every level); when first active it hands its clip to the audio manager
// as the music, which replaces whatever the last scene played on the one music player.
//
// While it lives it keeps that promise when the player's music switch turns on later: a
// scene started with music off has no music player to restart, and a player silenced in
// another scene would restart that scene's clip; either way this scene's clip plays.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace farshot {

class Olo_PlayMusic : public eng::Component {
 public:
  eng::AudioClipPtr audioClip;  // scene data: "Music/Menu", "Music/Game"

  void Play();

  void onStart() override { Play(); }
  void update() override;
};

}  // namespace farshot
