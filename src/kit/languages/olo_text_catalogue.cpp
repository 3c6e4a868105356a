/*
 * Keeps a map from English text to its translations and answers lookups from it. load() reads the
 * file and passes it to parse(), which empties the map and rebuilds it. translate() tries the text
 * as it stands, then with its digits taken out, and otherwise returns the English. install()
 * connects this to the UI text, so the map can be replaced later without installing again.
 */
#include "kit/languages/olo_text_catalogue.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "kit/languages/olo_multi_language.h"

namespace farshot {
namespace {

// A function-local static is built on first use, so the map exists whenever it is first asked for.
// The transparent std::less<> lets find() take a string_view without building a string.
std::map<std::string, Olo_MultiLanguage, std::less<>>& records() {
  static std::map<std::string, Olo_MultiLanguage, std::less<>> all;
  return all;
}

Olo_MultiLanguage& recordOf(const std::string& key) {
  auto [it, added] = records().try_emplace(key);
  // Only a new record gets the English entry, which puts it at index 0; later languages for the
  // same key append to the same record. Size 0 leaves a label's font size alone.
  if (added) it->second.languages.emplace_back(eng::SystemLanguage::English, key, 0);
  return it->second;
}

// The text with every run of digits replaced by "{}", and the runs in order.
std::string patternOf(std::string_view text, std::vector<std::string_view>& numbers) {
  // "Level:3/10" becomes "Level:{}/{}" with the runs "3" and "10", and "1.5" becomes "{}.{}". The
  // runs are views into text, so they are valid only as long as its characters are.
  std::string key;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] >= '0' && text[i] <= '9') {
      std::size_t j = i;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      numbers.push_back(text.substr(i, j - i));
      key += "{}";
      i = j;
    } else {
      key += text[i++];
    }
  }
  return key;
}

// Puts the numbers back into the translation's "{}" in order; a translation with fewer
// places drops the rest, one with more leaves them empty.
std::string fill(std::string_view pattern, const std::vector<std::string_view>& numbers) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      if (next < numbers.size()) out += numbers[next++];
      // Steps over the closing brace, and the loop's own increment passes the opening one. "第{}关"
      // with "3" gives "第3关".
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

const Olo_Language* entryFor(std::string_view key, eng::SystemLanguage language) {
  auto it = records().find(key);
  if (it == records().end()) return nullptr;
  const Olo_Language* entry = it->second.GetLanguage(language);
  // GetLanguage falls back to entry 0, the English key itself: nothing to show instead.
  return entry && Olo_MultiLanguage::SameLanguages(entry->systemLanguage, language) ? entry : nullptr;
}

}  // namespace

void Olo_TextCatalogue::clear() { records().clear(); }

std::size_t Olo_TextCatalogue::size() { return records().size(); }

void Olo_TextCatalogue::parse(std::string_view json, std::string_view source) {
  // Clearing comes first, so a document that fails to parse leaves an empty catalogue rather than
  // the previous texts.
  clear();
  // The false turns exceptions off; bad JSON comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::log::error("texts: ", source, " is not a JSON object; every text shows in English");
    return;
  }
  for (const auto& [name, texts] : doc.items()) {
    const auto language = eng::languageFromName(name);
    if (!language || *language == eng::SystemLanguage::Unknown || !texts.is_object()) {
      eng::log::error("texts: ", source, ": '", name, "' is not a language with a map of texts; left out");
      continue;
    }
    for (const auto& [english, text] : texts.items()) {
      if (!text.is_string()) {
        eng::log::error("texts: ", source, ": ", name, " '", english, "' is not a string; left out");
        continue;
      }
      // Appends without looking for an earlier match. If a key is given under both Chinese and
      // ChineseSimplified, the one appended first is shown, because the lookup treats them as one
      // language and stops at the first hit.
      recordOf(english).languages.emplace_back(*language, text.get<std::string>(), 0);
    }
  }
}

void Olo_TextCatalogue::load(std::string_view relative) {
  const std::string source(relative);
  if (auto why = eng::resourceNameProblem(relative)) {
    // The failures in this function return before parse() is reached, so they have to clear the
    // old texts themselves.
    clear();
    eng::log::error("texts: '", source, "': ", *why, "; every text shows in English");
    return;
  }
  const std::filesystem::path path = eng::contentRoot() / std::filesystem::path(source);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    clear();
    eng::log::error("texts: cannot read ", path.string(), "; every text shows in English");
    return;
  }
  std::stringstream text;
  // An empty file arrives in parse() as an empty string and is reported there as not being a JSON
  // object.
  text << in.rdbuf();
  parse(text.str(), source);
}

std::string Olo_TextCatalogue::translate(std::string_view english, eng::SystemLanguage language) {
  if (english.empty() || records().empty()) return std::string(english);
  // The exact text goes first, so a key such as "Level:1" can have its own wording while other
  // levels use "Level:{}".
  if (const Olo_Language* exact = entryFor(english, language)) return exact->languageText;
  std::vector<std::string_view> numbers;
  const std::string pattern = patternOf(english, numbers);
  // Without digits the pattern equals the text that was just looked up, so a second search could
  // not succeed.
  if (numbers.empty()) return std::string(english);
  if (const Olo_Language* entry = entryFor(pattern, language)) return fill(entry->languageText, numbers);
  return std::string(english);
}

std::string Olo_TextCatalogue::translate(std::string_view english) {
  return translate(english, Olo_MultiLanguage::currentLanguage());
}

void Olo_TextCatalogue::install() {
  eng::Text::translator([](std::string_view text) { return translate(text); });
  // Calling install() again sets the translator anew but must not add a second listener, or each
  // language change would redraw the labels twice.
  static bool listening = false;
  if (listening) return;
  listening = true;
  Olo_MultiLanguage::onSystemLanguageChange.add([](eng::SystemLanguage) { eng::Text::retranslate(); });
}

}  // namespace farshot
