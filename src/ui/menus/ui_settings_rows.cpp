#include "ui/menus/ui_settings_rows.h"

#include "engine/device/screen.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"
#include "kit/audio/olo_audio_manager.h"
#include "profile/mouse_settings.h"
#include "profile/save_keys.h"

namespace farshot {
namespace {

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
}

void UI_SettingsRows::OnLookChange(float v) {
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

void UI_SettingsRows::OnFullscreenChange(bool on) {
  eng::PrefsStore::instance().setInt(save_keys::kFullscreen, on ? 1 : 0);
  eng::Screen::setResolution(eng::Screen::width(), eng::Screen::height(), on);
}

void UI_SettingsRows::ApplyStoredDisplay() {
  if (eng::PrefsStore::instance().getInt(save_keys::kFullscreen, 0) != 0 && !eng::Screen::fullScreen())
    eng::Screen::setResolution(eng::Screen::width(), eng::Screen::height(), true);
}

FARSHOT_REGISTER(UI_SettingsRows) {
  eng::registerComponent<UI_SettingsRows>("UI_SettingsRows")
      .field("lookSlider", &UI_SettingsRows::lookSlider)
      .field("aimSlider", &UI_SettingsRows::aimSlider)
      .field("invertYToggle", &UI_SettingsRows::invertYToggle)
      .field("musicVolumeSlider", &UI_SettingsRows::musicVolumeSlider)
      .field("soundVolumeSlider", &UI_SettingsRows::soundVolumeSlider)
      .field("fullscreenToggle", &UI_SettingsRows::fullscreenToggle);
}

}  // namespace farshot
