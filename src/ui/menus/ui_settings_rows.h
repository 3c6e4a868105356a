#pragma once
// UI_SettingsRows: the settings panel's scrolling list beside the rules' switches: the mouse's
// look and aim sensitivities and invert-Y, the music and effects volumes, full screen, the
// window size, vsync and the picture quality. Each row shows the stored value when the panel
// first opens and stores a change at once (the sensitivities through MouseSettings, the
// volumes through the audio manager, the display rows through DisplaySettings, which carries
// them out again at the next start). The window size and quality rows step to the next
// choice on a press and show it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "kit/widgets/gui_button.h"

namespace farshot {

class UI_SettingsRows : public eng::Component {
 public:
  eng::Ref<eng::Slider> lookSlider;
  eng::Ref<eng::Slider> aimSlider;
  eng::Ref<eng::Toggle> invertYToggle;
  eng::Ref<eng::Slider> musicVolumeSlider;
  eng::Ref<eng::Slider> soundVolumeSlider;
  eng::Ref<eng::Toggle> fullscreenToggle;
  eng::Ref<GUI_Button> windowSizeButton;
  eng::Ref<eng::Text> windowSizeText;
  eng::Ref<eng::Toggle> vsyncToggle;
  eng::Ref<GUI_Button> qualityButton;
  eng::Ref<eng::Text> qualityText;

  void onStart() override;

  void OnLookChange(float v);
  void OnAimChange(float v);
  void OnInvertYChange(bool on);
  void OnMusicVolumeChange(float v);
  void OnSoundVolumeChange(float v);
  void OnFullscreenChange(bool on);
  void OnVsyncChange(bool on);
  void windowSizeButton_OnClick(eng::SceneObject* go);
  void qualityButton_OnClick(eng::SceneObject* go);
  void ShowDisplay();

  // The stored display choices, carried out at start-up.
  static void ApplyStoredDisplay();
};

}  // namespace farshot
