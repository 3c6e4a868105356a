/*
 * Turns languages into names, and names or locale codes back into languages, using two fixed
 * tables. Names are found by the enum's numeric value, so that table and the enum must stay in
 * step. A code is cut at its encoding, split into lower-case parts and looked up by its first
 * part; only Chinese looks at the parts after it. Input that fits nothing ends as no value for a
 * name and as Unknown for a code.
 */
#include "engine/device/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace eng {
namespace {

// Entry i names the enumerator with value i, so a new language goes at the same place in both. Too
// many entries do not compile, but a missing one leaves an empty name at the end, where
// languageName() takes its fallback from.
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// code must be lower case, since the look-up compares it with a lowered subtag.
struct CodeEntry {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639-1 codes, plus the retired ones old systems still report (iw, in, sh) and the
// Norwegian written forms.
constexpr CodeEntry kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower takes an unsigned char value or EOF; a negative char passed directly would be
  // undefined behaviour.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "zh" alone says nothing about the script; the script subtag wins over the region.
SystemLanguage chineseForm(const std::vector<std::string>& subtags) {
  // Two passes make the order of the subtags irrelevant: "tw" followed by "hans" is simplified,
  // since no region is read until every subtag has been tried as a script.
  for (const auto& s : subtags) {
    if (s == "hans") return SystemLanguage::ChineseSimplified;
    if (s == "hant") return SystemLanguage::ChineseTraditional;
  }
  for (const auto& s : subtags) {
    if (s == "cn" || s == "sg" || s == "my") return SystemLanguage::ChineseSimplified;
    if (s == "tw" || s == "hk" || s == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

std::string_view languageName(SystemLanguage language) {
  const auto i = static_cast<std::size_t>(language);
  // A value outside the enum, including a negative one, which the cast turns into a huge index,
  // gets the last name.
  return i < kNames.size() ? kNames[i] : kNames.back();
}

// Case matters: "french" finds nothing. "Unknown" is a name like the others and yields a value,
// not nullopt.
std::optional<SystemLanguage> languageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

SystemLanguage languageFromCode(std::string_view code) {
  // Locale names carry an encoding and a modifier after the language: en_US.UTF-8@euro.
  code = code.substr(0, code.find_first_of(".@"));
  std::vector<std::string> subtags;
  std::size_t start = 0;
  // Running up to and including size() lets a trailing separator show up as an empty part, so
  // "en-" is Unknown, while "en_US" gives "en" and "us" with start going 0, 3, 6.
  while (start <= code.size()) {
    const std::size_t end = std::min(code.find_first_of("-_", start), code.size());
    const std::string_view part = code.substr(start, end - start);
    if (part.empty()) return SystemLanguage::Unknown;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c))) return SystemLanguage::Unknown;
    subtags.push_back(lower(part));
    start = end + 1;
  }
  if (subtags.empty()) return SystemLanguage::Unknown;
  const std::string& primary = subtags.front();
  for (const auto& entry : kCodes) {
    if (entry.code != primary) continue;
    // Region and script are ignored for the other languages: pt_BR is plain Portuguese.
    if (entry.language != SystemLanguage::Chinese) return entry.language;
    return chineseForm({subtags.begin() + 1, subtags.end()});
  }
  return SystemLanguage::Unknown;
}

}  // namespace eng
