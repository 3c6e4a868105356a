#include "engine/device/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/device/device_language.h"

namespace eng {
namespace {

TEST(SystemLanguageTest, CodeTable) {
  struct Case {
    const char* code;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {"en", SystemLanguage::English},
      {"EN", SystemLanguage::English},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en-GB", SystemLanguage::English},
      {"fr", SystemLanguage::French},
      {"fr_FR@euro", SystemLanguage::French},
      {"de_DE.ISO-8859-1", SystemLanguage::German},
      {"ja_JP", SystemLanguage::Japanese},
      {"pt-BR", SystemLanguage::Portuguese},
      {"nb_NO", SystemLanguage::Norwegian},
      {"iw", SystemLanguage::Hebrew},
      {"he_IL", SystemLanguage::Hebrew},
      {"sr-Latn-RS", SystemLanguage::SerboCroatian},
      {"vi", SystemLanguage::Vietnamese},
      {"af", SystemLanguage::Afrikaans},
      // The two Chinese forms: the script subtag first, then the region; bare zh says neither.
      {"zh", SystemLanguage::Chinese},
      {"zh-CN", SystemLanguage::ChineseSimplified},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh-TW", SystemLanguage::ChineseTraditional},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
      {"zh-Hans-TW", SystemLanguage::ChineseSimplified},
      // Nothing a device language can be made of.
      {"", SystemLanguage::Unknown},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"xx", SystemLanguage::Unknown},
      {"english", SystemLanguage::Unknown},
      {"en--US", SystemLanguage::Unknown},
      {"en_", SystemLanguage::Unknown},
      {"-en", SystemLanguage::Unknown},
      {"en US", SystemLanguage::Unknown},
      {"e\xC3\xA9", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(languageFromCode(c.code), c.expected) << '"' << c.code << '"';
}

TEST(SystemLanguageTest, EveryLanguageHasANameThatReadsBack) {
  for (int i = 0; i < kSystemLanguageCount; ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    const std::string_view name = languageName(language);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(languageFromName(name), language) << name;
  }
  EXPECT_EQ(languageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(languageFromName("chinese"), std::nullopt);
  EXPECT_EQ(languageFromName(""), std::nullopt);
}

TEST(SystemLanguageTest, StoredNumbersStayPut) {
  // Scene data holds these numbers; reordering the enumeration would change every text.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Afrikaans), 0);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
}

// The locale variables are process-wide; each case sets all three and puts them back.
class DeviceLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVars) {
      const char* v = std::getenv(name);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    DeviceLanguage::clearOverride();
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kVars); ++i)
      set(kVars[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    DeviceLanguage::clearOverride();
  }
  static void set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static void locale(const char* all, const char* messages, const char* lang) {
    set("LC_ALL", all);
    set("LC_MESSAGES", messages);
    set("LANG", lang);
  }

  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(DeviceLanguageTest, EnvironmentPrecedence) {
  struct Case {
    const char *all, *messages, *lang;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {"fr_FR.UTF-8", "de_DE", "ja_JP", SystemLanguage::French},
      {nullptr, "de_DE", "ja_JP", SystemLanguage::German},
      {"", "de_DE", "ja_JP", SystemLanguage::German},  // set but empty counts as unset
      {nullptr, nullptr, "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {nullptr, "", "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {nullptr, nullptr, "C.UTF-8", SystemLanguage::Unknown},
      {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    locale(c.all, c.messages, c.lang);
    EXPECT_EQ(DeviceLanguage::current(), c.expected)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST_F(DeviceLanguageTest, OverrideBeatsEnvironmentUntilCleared) {
  locale(nullptr, nullptr, "de_DE.UTF-8");
  DeviceLanguage::setOverride("zh-TW");
  EXPECT_EQ(DeviceLanguage::current(), SystemLanguage::ChineseTraditional);
  DeviceLanguage::setOverride("French");
  EXPECT_EQ(DeviceLanguage::current(), SystemLanguage::French);
  DeviceLanguage::setOverride(SystemLanguage::Korean);
  EXPECT_EQ(DeviceLanguage::current(), SystemLanguage::Korean);
  DeviceLanguage::clearOverride();
  EXPECT_EQ(DeviceLanguage::current(), SystemLanguage::German);
}

TEST_F(DeviceLanguageTest, UnknownOverrideLogsAndReadsUnknown) {
  locale(nullptr, nullptr, "en_US.UTF-8");
  LogCapture cap;
  DeviceLanguage::setOverride("klingon");
  EXPECT_EQ(DeviceLanguage::current(), SystemLanguage::Unknown);
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("klingon"));
}

}  // namespace
}  // namespace eng
