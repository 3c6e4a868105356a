/*
 * Decides which language is shown and picks the matching text out of a record. The choice is
 * shared by all records: currentLanguage() reads it, GetLanguage() searches a record's entries
 * with it, and ToString() reduces the result to a string. The two setters change the shared choice
 * and then raise the event that listeners use to refresh.
 */
#include "kit/languages/olo_multi_language.h"

#include "engine/device/device_language.h"
#include "engine/scene/type_registry.h"

namespace farshot {

using eng::SystemLanguage;

SystemLanguage Olo_MultiLanguage::currentLanguage() {
  return m_autoLanguage ? eng::DeviceLanguage::current() : m_showValue;
}

const Olo_Language* Olo_MultiLanguage::GetLanguage(SystemLanguage systemLanguage) const {
  if (languages.empty()) return nullptr;
  // With entries English and ChineseSimplified, asking for Chinese returns the second, and asking
  // for French returns the first as the fallback.
  for (const Olo_Language& entry : languages)
    if (SameLanguages(entry.systemLanguage, systemLanguage)) return &entry;
  return &languages.front();
}

std::string Olo_MultiLanguage::ToString() const {
  const Olo_Language* entry = GetLanguage();
  return entry ? entry->languageText : std::string();
}

void Olo_MultiLanguage::SetSystemLanguage(SystemLanguage systemLanguage) {
  // Both fields are stored before the event is raised, because listeners call currentLanguage()
  // and must see the new choice. The event is raised even if the language is the same as before.
  m_autoLanguage = false;
  m_showValue = systemLanguage;
  onSystemLanguageChange.raise(systemLanguage);
}

void Olo_MultiLanguage::AutoLanguage(bool isAuto) {
  m_autoLanguage = isAuto;
  onSystemLanguageChange.raise(eng::DeviceLanguage::current());
}

// Asks about the device, so a hand-picked language has no effect on the answer.
bool Olo_MultiLanguage::isChineseLanguage() {
  const SystemLanguage device = eng::DeviceLanguage::current();
  return device == SystemLanguage::Chinese || device == SystemLanguage::ChineseSimplified;
}

bool Olo_MultiLanguage::SameLanguages(SystemLanguage language01, SystemLanguage language02) {
  if (language01 == language02) return true;
  const auto isSimplified = [](SystemLanguage l) {
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified;
  };
  return isSimplified(language01) && isSimplified(language02);
}

bool Olo_MultiLanguage::SameLanguages(std::string_view language01, std::string_view language02) {
  if (language01 == language02) return true;
  const auto isSimplified = [](std::string_view l) { return l == "Chinese" || l == "ChineseSimplified"; };
  return isSimplified(language01) && isSimplified(language02);
}

FARSHOT_REGISTER(Olo_MultiLanguage) {
  eng::registerRecord<Olo_Language>("Olo_Language")
      .field("systemLanguage", &Olo_Language::systemLanguage)
      .field("languageText", &Olo_Language::languageText)
      .field("fontSize", &Olo_Language::fontSize);
  // Only the entries are registered; the class-wide language choice is not a field of the record.
  eng::registerRecord<Olo_MultiLanguage>("Olo_MultiLanguage")
      .field("languages", &Olo_MultiLanguage::languages);
}

}  // namespace farshot
