#pragma once
// UI_GameSettingUI: the settings panel of the menu (sound, music, control scheme), a
// singleton screen opened from the top bar. It hides itself when first active and then
// binds its switches: the audio switches go to the audio manager, which stores them when it
// is disabled or the game quits; the scheme is stored at once by the settings controller.
// Every visit to the menu starts on the Button scheme (see OnOperatingChange(1) below), and
// the dropdown then shows Button, or the mouse-and-keyboard scheme while that is on (the third
// entry: it keeps Button underneath and adds the desktop bindings). The language button switches between the languages the
// texts exist in, shows the one in force by its own name, and every label follows at once.
#include "engine/core/handle.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "kit/widgets/gui_button.h"
#include "kit/olo_component_singleton_object.h"

namespace farshot {

class UI_GameSettingUI : public Olo_ComponentSingletonObject<UI_GameSettingUI> {
 public:
  eng::Ref<GUI_Button> closeButton;
  eng::Ref<eng::Dropdown> dropdown;
  eng::Ref<eng::Toggle> soundToggle;
  eng::Ref<eng::Toggle> musicToggle;
  eng::Ref<GUI_Button> languageButton;
  eng::Ref<eng::Text> languageText;

  void onStart() override;
  void closeButton_OnClick(eng::SceneObject* go);
  void OnSoundToggleChange(bool on);
  void OnMusicToggleChange(bool on);
  void OnOperatingChange(int value);
  // The dropdown's choice: Touch, Button or the mouse-and-keyboard scheme.
  void OnSchemeChosen(int value);
  static constexpr int kMouseSchemeEntry = 2;
  void languageButton_OnClick(eng::SceneObject* go);
  void ShowLanguage();
};

}  // namespace farshot
