/*
 * Writes the text for the current language into a UI label. ShowLanguage() finds the label's
 * bindings, chooses a record from the component or the pool, and passes the matching entry to
 * SetLanguage(). It runs at start and from the language event, which the component is subscribed
 * to between onEnable() and onDisable().
 */
#include "kit/languages/olo_multi_language_text.h"

#include "engine/scene/type_registry.h"

namespace farshot {

Olo_UIText Olo_UIText::find(eng::SceneObject& object) {
  return {Olo_TargetFinders::find(Olo_Targets::kUITextText, object),
          Olo_TargetFinders::find(Olo_Targets::kUITextFontSize, object)};
}

void Olo_MultiLanguageTools::SetLanguage(const Olo_UIText& text, const Olo_Language* language) {
  if (!text || !language) return;
  text.text.set(language->languageText);
  if (language->fontSize > 0) text.fontSize.set(language->fontSize);
}

void Olo_MultiLanguageText::ShowLanguage() {
  // Bindings are looked up on first use and kept; while the object has no label, each call
  // searches again.
  if (!uiText) uiText = Olo_UIText::find(sceneObject());
  if (!uiText) return;
  if (settingType == Olo_LanguageSettingType::Custom) {
    if (const Olo_Language* entry = multiLanguage.GetLanguage())
      Olo_MultiLanguageTools::SetLanguage(uiText, entry);
    return;
  }
  const Olo_MultiLanguagePool* pool = m_languagePool.get();
  if (!pool) return;
  // The key is tried first and the index second. As the index defaults to 0, a label with an
  // unknown key and no index set shows the pool's first record.
  const Olo_MultiLanguage* record = pool->GetLanguage(m_languageKey);
  if (!record) record = pool->GetLanguage(m_languageID);
  // A record without entries yields nullptr here, which SetLanguage() ignores, so the label keeps
  // its text.
  if (record) Olo_MultiLanguageTools::SetLanguage(uiText, record->GetLanguage());
}

void Olo_MultiLanguageText::onEnable() {
  Olo_MultiLanguage::onSystemLanguageChange.add(this, &Olo_MultiLanguageText::OnSystemLanguageChange);
}

void Olo_MultiLanguageText::onDisable() {
  // Must name the same object and method as the add in onEnable() for the subscription to be
  // matched.
  Olo_MultiLanguage::onSystemLanguageChange.remove(this, &Olo_MultiLanguageText::OnSystemLanguageChange);
}

void Olo_MultiLanguageText::OnSystemLanguageChange(eng::SystemLanguage) { ShowLanguage(); }

FARSHOT_REGISTER(Olo_MultiLanguageText) {
  eng::registerEnum<Olo_LanguageSettingType>(
      {{"Custom", Olo_LanguageSettingType::Custom}, {"LanguagePool", Olo_LanguageSettingType::LanguagePool}});
  eng::registerComponent<Olo_MultiLanguageText>("Olo_MultiLanguageText")
      .field("settingType", &Olo_MultiLanguageText::settingType)
      .field("multiLanguage", &Olo_MultiLanguageText::multiLanguage)
      .field("m_languagePool", &Olo_MultiLanguageText::m_languagePool)
      .field("m_languageKey", &Olo_MultiLanguageText::m_languageKey)
      .field("m_languageID", &Olo_MultiLanguageText::m_languageID);
}

}  // namespace farshot
