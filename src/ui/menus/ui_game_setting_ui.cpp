/*
 * Connects the settings panel's controls to the game settings and the audio manager. On start it
 * hides the panel, fills each control from the stored state and only then listens for changes, so
 * filling them triggers no handler. After that each handler writes its change straight through,
 * with no separate save step in the panel. Control schemes go through OnSchemeChosen, which
 * settles the mouse choice and leaves touch or button to OnOperatingChange.
 */
#include "ui/menus/ui_game_setting_ui.h"

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"
#include "profile/game_setting_controller.h"

namespace farshot {

void UI_GameSettingUI::onStart() {
  Hide();
  if (GUI_Button* b = closeButton.get()) b->SetNewListener(this, &UI_GameSettingUI::closeButton_OnClick);
  if (GUI_Button* b = languageButton.get()) b->SetNewListener(this, &UI_GameSettingUI::languageButton_OnClick);
  GameSettingController& settings = GameSettingController::inter();
  ShowLanguage();
  if (eng::Dropdown* d = dropdown.get()) {
    d->clearOptions();
    // The order matters: an entry's index is cast to and from GameOperatingType, and the mouse
    // entry must stand at kMouseSchemeEntry.
    d->addOptions({gameOperatingTypeName(GameOperatingType::Touch), gameOperatingTypeName(GameOperatingType::Button),
                   "Mouse and keyboard"});
    d->setValueWithoutNotify(static_cast<int>(settings.gameOperatingType()));
    d->onValueChanged.add(this, &UI_GameSettingUI::OnSchemeChosen);
  }
  if (eng::Toggle* t = soundToggle.get()) {
    // The toggle means "on" while the manager stores "off", so the value is inverted here and
    // again in the handler. The music toggle works the same way.
    t->setIsOnWithoutNotify(!Olo_AudioManager::soundOff());
    t->onValueChanged.add(this, &UI_GameSettingUI::OnSoundToggleChange);
  }
  if (eng::Toggle* t = musicToggle.get()) {
    t->setIsOnWithoutNotify(!Olo_AudioManager::musiceOff());
    t->onValueChanged.add(this, &UI_GameSettingUI::OnMusicToggleChange);
  }
  // Whatever type was stored, starting the panel sets it to Button.
  OnOperatingChange(static_cast<int>(GameOperatingType::Button));
  // The dropdown names the scheme in force. Left on the stored one it would show Touch while
  // Button plays, and choosing Touch, already shown, would change nothing.
  if (eng::Dropdown* d = dropdown.get())
    d->setValueWithoutNotify(settings.mouseScheme() ? kMouseSchemeEntry : static_cast<int>(GameOperatingType::Button));
}

void UI_GameSettingUI::closeButton_OnClick(eng::SceneObject*) { Hide(); }

void UI_GameSettingUI::languageButton_OnClick(eng::SceneObject*) {
  GameSettingController& settings = GameSettingController::inter();
  // Each press moves one language on from the current one; ShowLanguage then reads the setting
  // back, so the label follows what was stored.
  settings.language(GameSettingController::nextLanguage(settings.language()));
  ShowLanguage();
}

void UI_GameSettingUI::ShowLanguage() {
  if (eng::Text* t = languageText.get())
    t->text(GameSettingController::languageOwnName(GameSettingController::inter().language()));
}

void UI_GameSettingUI::OnSoundToggleChange(bool on) { Olo_AudioManager::soundOff(!on); }

void UI_GameSettingUI::OnMusicToggleChange(bool on) { Olo_AudioManager::musiceOff(!on); }

void UI_GameSettingUI::OnOperatingChange(int value) {
  // The value is checked before the cast, which would otherwise store a number that names no
  // scheme.
  if (value != static_cast<int>(GameOperatingType::Touch) && value != static_cast<int>(GameOperatingType::Button)) {
    eng::log::error("UI_GameSettingUI: no control scheme ", value, "; the scheme stays as it is");
    return;
  }
  GameSettingController::inter().gameOperatingType(static_cast<GameOperatingType>(value));
}

void UI_GameSettingUI::OnSchemeChosen(int value) {
  // Choosing the mouse entry sets only the mouse flag here; the touch or button type isn't
  // written.
  if (value == kMouseSchemeEntry) {
    GameSettingController::inter().mouseScheme(true);
    return;
  }
  // An unknown value is caught before the mouse flag is cleared, so a bad index can't switch the
  // mouse scheme off.
  if (value != static_cast<int>(GameOperatingType::Touch) && value != static_cast<int>(GameOperatingType::Button)) {
    OnOperatingChange(value);  // logs and keeps the scheme
    return;
  }
  GameSettingController::inter().mouseScheme(false);
  OnOperatingChange(value);
}

FARSHOT_REGISTER(UI_GameSettingUI) {
  eng::registerComponent<UI_GameSettingUI>("UI_GameSettingUI")
      .field("closeButton", &UI_GameSettingUI::closeButton)
      .field("dropdown", &UI_GameSettingUI::dropdown)
      .field("soundToggle", &UI_GameSettingUI::soundToggle)
      .field("musicToggle", &UI_GameSettingUI::musicToggle)
      .field("languageButton", &UI_GameSettingUI::languageButton)
      .field("languageText", &UI_GameSettingUI::languageText);
}

}  // namespace farshot
