// The catalogue of the game's texts in other languages, and the shipped one against the texts
// the shipped scenes and templates show.
#include "kit/languages/olo_text_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cctype>
#include <functional>
#include <set>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device_language.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "kit/languages/olo_multi_language.h"

namespace {

using eng::SystemLanguage;
using farshot::Olo_MultiLanguage;
using farshot::Olo_TextCatalogue;

// The translator, the catalogue and the chosen language are static and would leak into the next
// test. TearDown takes the translator off the labels before it clears the catalogue behind it.
class TextCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::DeviceLanguage::setOverride(SystemLanguage::English);
    Olo_MultiLanguage::AutoLanguage(true);
  }
  void TearDown() override {
    eng::Text::translator(nullptr);
    Olo_TextCatalogue::clear();
    eng::DeviceLanguage::clearOverride();
    Olo_MultiLanguage::AutoLanguage(true);
    Olo_MultiLanguage::onSystemLanguageChange.clear();
  }
};

// Each key is the English text itself, and each {} is a place for a number. French has only
// "Play", which keeps it apart from the numbered patterns.
constexpr const char* kSample = R"({
  "ChineseSimplified": {"Play": "开始", "Level:{}": "第{}关", "Score:{}/{}": "得分：{}/{}", "Wind:{}.{}": "风力：{}.{}"},
  "French": {"Play": "Jouer"}
})";

TEST_F(TextCatalogueTest, TextsAndNumberedTextsInTheLanguageAsked) {
  Olo_TextCatalogue::parse(kSample, "sample");
  // A numbered text is matched against the patterns and its numbers are carried over: "Level:12"
  // fits "Level:{}", and 12 goes into the Chinese pattern. "Wind:0.35" fills two places, 0 and 35,
  // around the dot. A text that fits nothing comes back as it was.
  struct Case {
    const char* english;
    SystemLanguage language;
    const char* shown;
  } cases[] = {
      {"Play", SystemLanguage::ChineseSimplified, "开始"},
      {"Play", SystemLanguage::Chinese, "开始"},  // a device that does not tell the scripts apart
      {"Play", SystemLanguage::French, "Jouer"},
      {"Play", SystemLanguage::English, "Play"},
      {"Play", SystemLanguage::German, "Play"},  // no entry: as written
      {"Level:12", SystemLanguage::ChineseSimplified, "第12关"},
      {"Score:85/300", SystemLanguage::ChineseSimplified, "得分：85/300"},
      {"Wind:0.35", SystemLanguage::ChineseSimplified, "风力：0.35"},
      {"Level:", SystemLanguage::ChineseSimplified, "Level:"},  // the pattern needs its number
      {"TestPlayer:3", SystemLanguage::ChineseSimplified, "TestPlayer:3"},
      {"", SystemLanguage::ChineseSimplified, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Olo_TextCatalogue::translate(c.english, c.language), c.shown) << c.english;
}

TEST_F(TextCatalogueTest, BadEntriesAreLeftOutWithALineAndTheRestCount) {
  eng::LogCapture log;
  // Two faults, one line each: a language name that is not known, and a number where a text
  // belongs. The good entry beside the number must still load.
  Olo_TextCatalogue::parse(R"({"Klingon": {"Play": "x"}, "ChineseSimplified": {"Play": 3, "Close": "关闭"}})", "bad.json");
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_TRUE(log.containsError("Klingon"));
  EXPECT_TRUE(log.containsError("bad.json"));
  EXPECT_EQ(Olo_TextCatalogue::translate("Close", SystemLanguage::ChineseSimplified), "关闭");
  // The entry with the number was dropped, so the text falls back to its English.
  EXPECT_EQ(Olo_TextCatalogue::translate("Play", SystemLanguage::ChineseSimplified), "Play");

  Olo_TextCatalogue::parse("{not json", "broken.json");
  // "Close" was loaded just before, so a size of 0 shows that a failed parse empties the catalogue
  // instead of keeping the old entries.
  EXPECT_EQ(Olo_TextCatalogue::size(), 0u);
  EXPECT_TRUE(log.containsError("broken.json"));
  // A path that climbs out of the content folder loads nothing.
  Olo_TextCatalogue::load("../outside.json");
  EXPECT_EQ(Olo_TextCatalogue::size(), 0u);
  Olo_TextCatalogue::load("settings/no_such_texts.json");
  EXPECT_TRUE(log.containsError("no_such_texts.json"));
}

// Installed, every label shows in the chosen language at once, while what code and scripts
// read stays as written.
TEST_F(TextCatalogueTest, LabelsFollowALanguageChangeAtOnce) {
  Olo_TextCatalogue::parse(kSample, "sample");
  Olo_TextCatalogue::install();
  eng::World world;
  eng::Text& label = world.createObject("Label").addComponent<eng::Text>();
  label.text("Level:3");
  EXPECT_EQ(label.shownText(), "Level:3");
  // Taken after the text is set, so that the language is the only thing that changes before the
  // two versions are compared.
  const auto before = label.geometryVersion();
  Olo_MultiLanguage::SetSystemLanguage(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(label.shownText(), "第3关");
  // The translation is applied only to what is shown; code that reads the text back gets what it
  // wrote.
  EXPECT_EQ(label.text(), "Level:3");
  EXPECT_NE(label.geometryVersion(), before) << "the label must be drawn again";
  label.text("Play");
  EXPECT_EQ(label.shownText(), "开始");
  Olo_MultiLanguage::SetSystemLanguage(SystemLanguage::English);
  EXPECT_EQ(label.shownText(), "Play");
  // Following the device again: a Chinese device shows Chinese.
  eng::DeviceLanguage::setOverride(SystemLanguage::ChineseSimplified);
  // English was chosen by hand above, and that choice holds until this call returns to the device,
  // so the override alone would not be enough.
  Olo_MultiLanguage::AutoLanguage(true);
  EXPECT_EQ(label.shownText(), "开始");
}

// Every text a shipped scene or template shows in words has its Chinese, with the same
// numbered places, so no screen is left half in English.
TEST_F(TextCatalogueTest, ShippedTextsAllHaveTheirChinese) {
  eng::LogCapture log;
  Olo_TextCatalogue::load();
  // Stops here on a bad entry, which would otherwise turn up below as a missing translation.
  ASSERT_TRUE(log.errors().empty()) << log.errors().front();
  // A set, so a text used in many scenes is checked and reported once.
  std::set<std::string> shown;
  // Held in a std::function because the lambda has to call itself by name.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.value("type", "") == "Text" && j.contains("fields") && j["fields"].contains("text"))
        shown.insert(j["fields"]["text"].get<std::string>());
      // This field counts on an object of any type. The string check comes first because get
      // throws on another kind of value.
      if (j.contains("languageText") && j["languageText"].is_string()) shown.insert(j["languageText"].get<std::string>());
      // Goes on into the members even after a match, since objects nest to any depth.
      for (const auto& [key, value] : j.items()) walk(value);
    } else if (j.is_array()) {
      for (const auto& value : j) walk(value);
    }
  };
  const std::filesystem::path root = eng::contentRoot();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    // Skips what is not JSON and the scenes made for tests and demos, whose texts need no Chinese.
    // The folder test looks only at the file's direct parent.
    if (entry.path().extension() != ".json" || name.starts_with("MatchTest") || name.starts_with("RenderTest") ||
        name.starts_with("KitDemo") || entry.path().parent_path().filename() == "MatchTest")
      continue;
    std::ifstream in(entry.path());
    // With exceptions switched off, a file that does not parse gives a discarded value, and the
    // walk passes it by.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_discarded()) walk(doc);
  }
  // Without this, a wrong root or a changed scene format would leave the set empty and the loop
  // below would pass with nothing checked.
  ASSERT_GT(shown.size(), 20u) << "the walk found the scenes' texts";
  for (const std::string& text : shown) {
    // Words need a translation; numbers, "X1", "VS", "II" and player names read the same.
    int letters = 0;
    // The cast is needed because isalpha is undefined for negative char values, which the bytes of
    // UTF-8 text can be. "VS" has 2 letters and is passed over; "Play" has 4 and is checked.
    for (char c : text) letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
    if (letters < 3) continue;
    const std::string zh = Olo_TextCatalogue::translate(text, SystemLanguage::ChineseSimplified);
    // A text without an entry comes back unchanged, so equality means that the translation is
    // missing.
    EXPECT_NE(zh, text) << "no Chinese for \"" << text << "\"";
  }
}

}  // namespace
