#pragma once
// GUI_ButtonPlaySound: the click sound of the GUI_Button on the same object. It listens
// on the button's base click, so a grayed button still sounds. The clip is scene data and
// plays through Olo_AudioManager, which stays silent while sound is switched off.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace farshot {

class GUI_Button;

class GUI_ButtonPlaySound : public eng::Component {
 public:
  eng::Ref<GUI_Button> button;
  eng::AudioClipPtr audioClip;

  void OnClickPlay() { PlayAudio(); }
  void PlayAudio();
  // How often a sound really started (the kit's state section reports it).
  int playedCount() const { return playedCount_; }

  void onStart() override;

 private:
  int playedCount_ = 0;
};

}  // namespace farshot
