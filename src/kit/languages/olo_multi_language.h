#pragma once
// Olo_Language / Olo_MultiLanguage: one player-visible text in several languages.
// A record is plain data owned by whatever holds it (an item, a stage, a label); the
// language choice is class-wide, in memory only, and follows the device by default.
// Main thread only.
//
// Chinese and ChineseSimplified are one language here: a device that does not tell
// the scripts apart says Chinese, and the texts are authored as ChineseSimplified.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/device/system_language.h"

namespace farshot {

struct Olo_Language {
  eng::SystemLanguage systemLanguage = eng::SystemLanguage::English;
  std::string languageText;
  // 0 or less keeps the label's own size.
  int fontSize = 60;

  Olo_Language() = default;
  Olo_Language(eng::SystemLanguage language, std::string text, int size)
      : systemLanguage(language), languageText(std::move(text)), fontSize(size) {}
};

class Olo_MultiLanguage {
 public:
  using OnSystemLanguageChange = eng::Event<void(eng::SystemLanguage)>;

  // Editor order; entry 0 is the fallback text (normally English).
  std::vector<Olo_Language> languages;

  Olo_MultiLanguage() = default;
  explicit Olo_MultiLanguage(std::vector<Olo_Language> entries) : languages(std::move(entries)) {}

  // True: follow the device language. False: show m_showValue.
  static inline bool m_autoLanguage = true;
  // The hand-picked language; 0 is the first identifier of the enumeration.
  static inline eng::SystemLanguage m_showValue = static_cast<eng::SystemLanguage>(0);
  // Raised when the display language changes; labels re-show themselves on it.
  static inline OnSystemLanguageChange onSystemLanguageChange;

  static bool autoLanguage() { return m_autoLanguage; }
  static eng::SystemLanguage showValue() { return m_showValue; }
  // The device language while automatic, else the hand-picked one.
  static eng::SystemLanguage currentLanguage();

  // The entry for the current language; see GetLanguage(language).
  const Olo_Language* GetLanguage() const { return GetLanguage(currentLanguage()); }
  // First entry whose language matches (Chinese rule), else entry 0, else nullptr.
  // The pointer lives as long as this record's list is unchanged.
  const Olo_Language* GetLanguage(eng::SystemLanguage systemLanguage) const;

  // The text of GetLanguage(), or "" when the record has no entries. Records display
  // their names through this.
  std::string ToString() const;

  static void SetSystemLanguage(eng::SystemLanguage systemLanguage);
  // Stores the flag; listeners (if any) hear the device language.
  static void AutoLanguage(bool isAuto);

  static bool isChineseLanguage();
  static bool SameLanguages(eng::SystemLanguage language01, eng::SystemLanguage language02);
  // The same rule on enumerator names ("Chinese" equals "ChineseSimplified").
  static bool SameLanguages(std::string_view language01, std::string_view language02);
};

}  // namespace farshot
