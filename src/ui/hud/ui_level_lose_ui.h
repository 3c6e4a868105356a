#pragma once
// UI_LevelLoseUI: the level-lost screen of a level scene (Main / Restart, and in score
// levels a one-time continue offer). A singleton panel, active at scene load so that it
// registers and then hides itself; UI_GamingUIManager shows it. The watch-video button asks
// the advertising layer for a rewarded video, whose reward is RewardedVideo(): the continue.
#include "engine/core/handle.h"
#include "kit/audio/olo_audio_setting.h"
#include "kit/olo_component_singleton_object.h"

namespace farshot {

class GUI_Button;

class UI_LevelLoseUI : public Olo_ComponentSingletonObject<UI_LevelLoseUI> {
 public:
  static constexpr int kContinueShots = 2;

  eng::Ref<eng::SceneObject> watchVideoUI;
  eng::Ref<eng::SceneObject> gameOverUI;
  eng::Ref<GUI_Button> mainButton;
  eng::Ref<GUI_Button> restartButton;
  eng::Ref<GUI_Button> watchVideoButton;
  Olo_AudioSetting loseAudio;
  bool watchVideo = false;  // the continue was used, or this level offers none

  void onEnable() override;
  void onStart() override;
  void Show() override;

  void mainButton_OnClick(eng::SceneObject* go);
  void restartButton_OnClick(eng::SceneObject* go);
  void watchVideoButton_OnClick(eng::SceneObject* go);
  // Two more shots: back to Gaming (without a status event) with the rig reset.
  void RewardedVideo();
  void GetReward() { RewardedVideo(); }

 private:
  // The screen opens inside the match's end, before its last rig reset shows the rifle
  // again: the rifle is put away once that frame's updates are over.
  void putGunAway();
};

}  // namespace farshot
