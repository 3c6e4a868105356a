#pragma once
// Olo_TextCatalogue: the other languages of every text written in English in the scenes,
// templates and code. Each entry is an Olo_MultiLanguage record whose entry 0 is the English
// text, its key. A run of digits in a text stands for "{}" in a key, so "Level:3" is shown
// from the record of "Level:{}" with the 3 put back. Installed as the UI text's translator, so
// a label set by code or data shows in the current language at draw time, and a language
// change redraws every label at once. Class-wide, main thread only.
//
// File (content/settings/texts.json): {"ChineseSimplified": {"Play": "开始", "Level:{}": "第{}关"}}:
// language names as the device enumeration spells them, each mapping English keys to texts.
#include <string>
#include <string_view>

#include "engine/device/system_language.h"

namespace farshot {

class Olo_TextCatalogue {
 public:
  static constexpr std::string_view kDefaultFile = "settings/texts.json";

  // `relative` is under the content root. A missing or malformed file, an unknown language or
  // a text that is not a string logs one line naming the file and the key and is left out;
  // the texts it could read still count. Replaces what was loaded before.
  static void load(std::string_view relative = kDefaultFile);
  static void parse(std::string_view json, std::string_view source);
  static void clear();

  // `english` in `language`; the text itself when the catalogue has no record for it or the
  // record has no entry in that language.
  static std::string translate(std::string_view english, eng::SystemLanguage language);
  // In the current display language (Olo_MultiLanguage::currentLanguage()).
  static std::string translate(std::string_view english);
  static std::size_t size();

  // Makes the UI's texts show through translate(), and redraws them whenever the display
  // language changes.
  static void install();
};

}  // namespace farshot
