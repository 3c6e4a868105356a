/*
 * Fills each row once in onStart from the stored or current value and hooks up its change handler;
 * after that, control runs from widget to handler to the settings class or the audio manager. The
 * component keeps no copy of the settings: the mouse handlers load, alter and save them on each
 * change. The two button rows end in ShowDisplay, which reads the choice back instead of
 * remembering it. ApplyStoredDisplay is static and needs no panel.
 */
#include "ui/menus/ui_settings_rows.h"

#include "engine/device/screen.h"
#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"
#include "engine/app/app.h"
#include "profile/display_settings.h"
#include "profile/mouse_settings.h"

namespace farshot {
namespace {

// Prepares one slider row; a reference the scene left unset is skipped, so a panel may lack a row.
// The limits go in before the value, which would otherwise meet the slider's old range, and the
// handler is added last so that this set-up cannot call it.
void bind(eng::Slider* s, float min, float max, float value, UI_SettingsRows* owner, void (UI_SettingsRows::*fn)(float)) {
  if (!s) return;
  // The limits come from the settings themselves, not from the scene, so the two cannot drift.
  s->minValue(min);
  s->maxValue(max);
  s->setValueWithoutNotify(value);
  s->onValueChanged.add(owner, fn);
}

void bind(eng::Toggle* t, bool on, UI_SettingsRows* owner, void (UI_SettingsRows::*fn)(bool)) {
  if (!t) return;
  // Set silently, because the toggle only mirrors a value that is already stored or in force.
  t->setIsOnWithoutNotify(on);
  t->onValueChanged.add(owner, fn);
}

}  // namespace

void UI_SettingsRows::onStart() {
  const MouseSettings m = MouseSettings::Load();
  bind(lookSlider.get(), MouseSettings::kMinSensitivity, MouseSettings::kMaxSensitivity, m.look, this,
       &UI_SettingsRows::OnLookChange);
  bind(aimSlider.get(), MouseSettings::kMinSensitivity, MouseSettings::kMaxSensitivity, m.aim, this,
       &UI_SettingsRows::OnAimChange);
  bind(invertYToggle.get(), m.invertY, this, &UI_SettingsRows::OnInvertYChange);
  Olo_AudioManager& audio = Olo_AudioManager::inter();
  bind(musicVolumeSlider.get(), 0, 1, audio.musicVolume, this, &UI_SettingsRows::OnMusicVolumeChange);
  bind(soundVolumeSlider.get(), 0, 1, audio.soundVolume, this, &UI_SettingsRows::OnSoundVolumeChange);
  bind(fullscreenToggle.get(), eng::Screen::fullScreen(), this, &UI_SettingsRows::OnFullscreenChange);
  bind(vsyncToggle.get(), eng::Screen::vsync(), this, &UI_SettingsRows::OnVsyncChange);
  if (GUI_Button* b = windowSizeButton.get()) b->SetNewListener(this, &UI_SettingsRows::windowSizeButton_OnClick);
  if (GUI_Button* b = qualityButton.get()) b->SetNewListener(this, &UI_SettingsRows::qualityButton_OnClick);
  ShowDisplay();
}

void UI_SettingsRows::ShowDisplay() {
  if (eng::Text* t = windowSizeText.get()) {
    // Without a stored size the row names the screen's current width and height.
    const auto stored = DisplaySettings::storedWindowSize();
    t->text(DisplaySettings::sizeName(stored ? *stored : WindowSize{eng::Screen::width(), eng::Screen::height()}));
  }
  if (eng::Text* t = qualityText.get()) t->text(eng::RenderQuality::name(DisplaySettings::quality()));
}

void UI_SettingsRows::windowSizeButton_OnClick(eng::SceneObject*) {
  const auto stored = DisplaySettings::storedWindowSize();
  // Steps on from the same size the label names, so a first press with nothing stored moves on
  // from the current one. ShowDisplay has to come after this, since it reads the choice back.
  DisplaySettings::windowSize(
      DisplaySettings::nextWindowSize(stored ? *stored : WindowSize{eng::Screen::width(), eng::Screen::height()}));
  ShowDisplay();
}

void UI_SettingsRows::qualityButton_OnClick(eng::SceneObject*) {
  DisplaySettings::quality(DisplaySettings::nextQuality(DisplaySettings::quality()));
  ShowDisplay();
}

void UI_SettingsRows::OnVsyncChange(bool on) { DisplaySettings::vsync(on); }

void UI_SettingsRows::OnLookChange(float v) {
  // Loaded afresh so that aim and invert-Y, which the other two handlers save, are written back
  // unchanged; saving the copy read in onStart would undo their changes.
  MouseSettings m = MouseSettings::Load();
  m.look = v;
  MouseSettings::Save(m);
}

void UI_SettingsRows::OnAimChange(float v) {
  MouseSettings m = MouseSettings::Load();
  m.aim = v;
  MouseSettings::Save(m);
}

void UI_SettingsRows::OnInvertYChange(bool on) {
  MouseSettings m = MouseSettings::Load();
  m.invertY = on;
  MouseSettings::Save(m);
}

void UI_SettingsRows::OnMusicVolumeChange(float v) { Olo_AudioManager::setMusicVolume(v); }

void UI_SettingsRows::OnSoundVolumeChange(float v) { Olo_AudioManager::setSoundVolume(v); }

void UI_SettingsRows::OnFullscreenChange(bool on) { DisplaySettings::fullscreen(on); }

void UI_SettingsRows::ApplyStoredDisplay() {
  const eng::AppOptions& o = eng::appOptions();
  // True only when both launch dimensions are positive: 1280 by 720 gives true, 1280 by 0 gives
  // false.
  DisplaySettings::applyStored(o.width > 0 && o.height > 0);
}

FARSHOT_REGISTER(UI_SettingsRows) {
  eng::registerComponent<UI_SettingsRows>("UI_SettingsRows")
      .field("lookSlider", &UI_SettingsRows::lookSlider)
      .field("aimSlider", &UI_SettingsRows::aimSlider)
      .field("invertYToggle", &UI_SettingsRows::invertYToggle)
      .field("musicVolumeSlider", &UI_SettingsRows::musicVolumeSlider)
      .field("soundVolumeSlider", &UI_SettingsRows::soundVolumeSlider)
      .field("fullscreenToggle", &UI_SettingsRows::fullscreenToggle)
      .field("windowSizeButton", &UI_SettingsRows::windowSizeButton)
      .field("windowSizeText", &UI_SettingsRows::windowSizeText)
      .field("vsyncToggle", &UI_SettingsRows::vsyncToggle)
      .field("qualityButton", &UI_SettingsRows::qualityButton)
      .field("qualityText", &UI_SettingsRows::qualityText);
}

}  // namespace farshot
