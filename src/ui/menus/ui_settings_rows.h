#pragma once
// UI_SettingsRows: the settings panel's scrolling list beside the rules' switches: the mouse's
// look and aim sensitivities and invert-Y, the music and effects volumes, full screen. Each
// row shows the stored value when the panel first opens and stores a change at once (the
// sensitivities through MouseSettings, the volumes through the audio manager, full screen
// as its own key, applied again at the next start).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace farshot {

class UI_SettingsRows : public eng::Component {
 public:
  eng::Ref<eng::Slider> lookSlider;
  eng::Ref<eng::Slider> aimSlider;
  eng::Ref<eng::Toggle> invertYToggle;
  eng::Ref<eng::Slider> musicVolumeSlider;
  eng::Ref<eng::Slider> soundVolumeSlider;
  eng::Ref<eng::Toggle> fullscreenToggle;

  void onStart() override;

  void OnLookChange(float v);
  void OnAimChange(float v);
  void OnInvertYChange(bool on);
  void OnMusicVolumeChange(float v);
  void OnSoundVolumeChange(float v);
  void OnFullscreenChange(bool on);

  // The stored full-screen choice, carried out at start-up.
  static void ApplyStoredDisplay();
};

}  // namespace farshot
