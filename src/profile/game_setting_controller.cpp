/*
 * Keeps the control scheme, the mouse scheme switch and the display language in step with the
 * preferences store. The first inter() creates the object, has it outlive scene loads and runs
 * Init(), which applies the stored language and then reads the scheme. The scheme is cached in
 * m_gameOperatingType, while the mouse switch is read from the store on every call and the current
 * language is asked of Olo_MultiLanguage.
 */
#include "profile/game_setting_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"
#include "kit/languages/olo_multi_language.h"
#include "profile/save_keys.h"

namespace farshot {

const char* gameOperatingTypeName(GameOperatingType type) {
  switch (type) {
    case GameOperatingType::Touch:
      return "Touch";
    case GameOperatingType::Button:
      return "Button";
  }
  return "";
}

GameSettingController& GameSettingController::inter() {
  if (GameSettingController* existing = m_inter.get()) return *existing;
  eng::World& world = eng::World::current();
  eng::SceneObject& object = world.createObject(std::string(save_keys::kGameSettingControllerObject));
  GameSettingController& controller = object.addComponent<GameSettingController>();
  world.keepAcrossLoads(object);
  m_inter = &controller;
  controller.Init();
  return controller;
}

namespace {

// An empty text, or a name that gives no usable language, leaves both the shown language and the
// stored text as they are.
void showStoredLanguage() {
  const std::string stored = eng::PrefsStore::instance().getString(save_keys::kLanguage, "");
  if (stored.empty()) return;  // the device's, as on the first start
  const auto language = eng::languageFromName(stored);
  if (!language || *language == eng::SystemLanguage::Unknown) {
    eng::log::error("GameSettingController: \"", save_keys::kLanguage, "\" holds '", stored,
                    "', no language; following the device");
    return;
  }
  // Skipped only when the automatic choice is off and this language already shows, so a second
  // Init() does not set it again.
  if (Olo_MultiLanguage::autoLanguage() || Olo_MultiLanguage::showValue() != *language)
    Olo_MultiLanguage::SetSystemLanguage(*language);
}

}  // namespace

void GameSettingController::Init() {
  showStoredLanguage();
  const int stored = eng::PrefsStore::instance().getInt(save_keys::kGameOperatingType, 0);
  // Checked before the cast: a stored 2 is logged and becomes Touch, and the 2 stays in the store
  // until the setter overwrites it.
  if (stored != static_cast<int>(GameOperatingType::Touch) &&
      stored != static_cast<int>(GameOperatingType::Button)) {
    eng::log::error("GameSettingController: \"", save_keys::kGameOperatingType, "\" holds ", stored,
                    ", no control scheme; using Touch");
    m_gameOperatingType = GameOperatingType::Touch;
    return;
  }
  m_gameOperatingType = static_cast<GameOperatingType>(stored);
}

void GameSettingController::gameOperatingType(GameOperatingType value) {
  m_gameOperatingType = value;
  eng::PrefsStore::instance().setInt(save_keys::kGameOperatingType, static_cast<int>(value));
}

// No field holds this switch. An absent key reads as 1, so it starts on, and any number but 0
// counts as on.
bool GameSettingController::mouseScheme() const {
  return eng::PrefsStore::instance().getInt(save_keys::kDesktopScheme, 1) != 0;
}

void GameSettingController::mouseScheme(bool on) {
  eng::PrefsStore::instance().setInt(save_keys::kDesktopScheme, on ? 1 : 0);
}

eng::SystemLanguage GameSettingController::language() const { return Olo_MultiLanguage::currentLanguage(); }

// Stored as the language's name, which showStoredLanguage() turns back into a value at the next
// Init().
void GameSettingController::language(eng::SystemLanguage value) {
  eng::PrefsStore::instance().setString(save_keys::kLanguage, std::string(eng::languageName(value)));
  Olo_MultiLanguage::SetSystemLanguage(value);
}

// Toggles between two languages. Anything that does not count as simplified Chinese, a third
// language included, leads to simplified Chinese.
eng::SystemLanguage GameSettingController::nextLanguage(eng::SystemLanguage shown) {
  return Olo_MultiLanguage::SameLanguages(shown, eng::SystemLanguage::ChineseSimplified)
             ? eng::SystemLanguage::English
             : eng::SystemLanguage::ChineseSimplified;
}

const char* GameSettingController::languageOwnName(eng::SystemLanguage language) {
  return Olo_MultiLanguage::SameLanguages(language, eng::SystemLanguage::ChineseSimplified) ? "简体中文"
                                                                                             : "English";
}

FARSHOT_REGISTER(GameSettingController) {
  eng::registerEnum<GameOperatingType>(
      {{"Touch", GameOperatingType::Touch}, {"Button", GameOperatingType::Button}});
  eng::registerComponent<GameSettingController>("GameSettingController")
      .field("m_gameOperatingType", &GameSettingController::m_gameOperatingType);
}

}  // namespace farshot
