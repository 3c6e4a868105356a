#pragma once
// The languages a device can report, in a fixed order: the numeric values are stored in
// scene data and language settings, so entries are only ever appended before Unknown.
// Chinese is what a device says when it does not tell the script apart; the text layer
// treats it as ChineseSimplified.
#include <optional>
#include <string_view>

namespace eng {

enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

inline constexpr int kSystemLanguageCount = static_cast<int>(SystemLanguage::Unknown) + 1;

// The enumerator's name ("ChineseSimplified"); scene files and logs use it.
std::string_view languageName(SystemLanguage language);
// Exact enumerator name back to the value; none for anything else.
std::optional<SystemLanguage> languageFromName(std::string_view name);

// A locale or language code: "en", "en_US.UTF-8", "zh-CN", "zh_TW", "zh-Hant-HK", "fr@euro".
// The script or region tells the two Chinese forms apart; a bare "zh" is Chinese.
// Anything unrecognised (including "C" and "POSIX") is Unknown.
SystemLanguage languageFromCode(std::string_view code);

}  // namespace eng
