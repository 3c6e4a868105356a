/*
 * Checks how a multi-language record picks its text and how the class-wide language setting steers
 * that choice. The language in force is the device's while automatic mode is on, and the
 * hand-picked one otherwise. A record looks for its first entry in that language and falls back to
 * entry 0. Tests fake the device through an override, and since all of this state is shared, the
 * fixture resets it around each test.
 */
#include "kit/languages/olo_multi_language.h"

#include <gtest/gtest.h>

#include "engine/device/device_language.h"

namespace {

using eng::SystemLanguage;
using farshot::Olo_Language;
using farshot::Olo_MultiLanguage;

// The language settings are class-wide; every test starts from the device default.
class MultiLanguageTest : public ::testing::Test {
 protected:
  // Listeners are cleared along with the settings, because a test may add one that captures its
  // own local variables, which are gone once the test ends.
  void SetUp() override {
    Olo_MultiLanguage::m_autoLanguage = true;
    Olo_MultiLanguage::m_showValue = static_cast<SystemLanguage>(0);
    Olo_MultiLanguage::onSystemLanguageChange.clear();
  }
  // Drops the device override and restores the defaults, so later tests in the same process do not
  // inherit a language.
  void TearDown() override {
    eng::DeviceLanguage::clearOverride();
    SetUp();
  }
};

TEST_F(MultiLanguageTest, EntryChoiceFollowsTheDeviceWithTheChineseRule) {
  // Each entry is a language, its text and a font size. Here the Chinese entry is the general one,
  // while the record below has only the simplified one, so the matching rule is tried from both
  // sides.
  const Olo_MultiLanguage englishFirst(
      {{SystemLanguage::English, "Gun", 60}, {SystemLanguage::Chinese, "枪", 40}});
  const Olo_MultiLanguage simplifiedFirst(
      {{SystemLanguage::ChineseSimplified, "枪", 60}, {SystemLanguage::English, "Gun", 60}});
  struct Case {
    const Olo_MultiLanguage* record;
    SystemLanguage device;
    const char* text;
  } cases[] = {
      {&englishFirst, SystemLanguage::ChineseSimplified, "枪"},
      {&englishFirst, SystemLanguage::Chinese, "枪"},
      {&englishFirst, SystemLanguage::French, "Gun"},              // no match: entry 0
      {&englishFirst, SystemLanguage::ChineseTraditional, "Gun"},  // a language of its own
      {&englishFirst, SystemLanguage::Unknown, "Gun"},
      {&simplifiedFirst, SystemLanguage::Chinese, "枪"},
      {&simplifiedFirst, SystemLanguage::English, "Gun"},
  };
  for (const Case& c : cases) {
    // The records are built once and asked again under each device language, so the choice has to
    // be made when ToString() runs.
    eng::DeviceLanguage::setOverride(c.device);
    EXPECT_EQ(c.record->ToString(), c.text) << eng::languageName(c.device);
  }
}

TEST_F(MultiLanguageTest, FirstMatchingEntryWinsAndEmptyRecordHasNoText) {
  const Olo_MultiLanguage twice(
      {{SystemLanguage::French, "A", 1}, {SystemLanguage::German, "B", 2}, {SystemLanguage::German, "C", 3}});
  ASSERT_NE(twice.GetLanguage(SystemLanguage::German), nullptr);
  // Both German entries match, and the earlier one wins with its own text and size. The French
  // entry ahead of them shows this is a real match and not the fallback to entry 0.
  EXPECT_EQ(twice.GetLanguage(SystemLanguage::German)->languageText, "B");
  EXPECT_EQ(twice.GetLanguage(SystemLanguage::German)->fontSize, 2);

  const Olo_MultiLanguage empty;
  // With no entries there is no entry 0 to fall back on, so the lookup gives null and ToString()
  // must cope with that.
  EXPECT_EQ(empty.GetLanguage(SystemLanguage::English), nullptr);
  EXPECT_EQ(empty.ToString(), "");
}

TEST_F(MultiLanguageTest, EntryDefaults) {
  const Olo_Language entry;
  EXPECT_EQ(entry.systemLanguage, SystemLanguage::English);
  EXPECT_EQ(entry.languageText, "");
  // An entry with no size set gets 60, so changing this default changes each record that relies on
  // it.
  EXPECT_EQ(entry.fontSize, 60);
}

TEST_F(MultiLanguageTest, SameLanguagesTreatsChineseAndSimplifiedAsOne) {
  struct Case {
    SystemLanguage a, b;
    bool same;
  } cases[] = {
      {SystemLanguage::English, SystemLanguage::English, true},
      {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, true},
      {SystemLanguage::ChineseSimplified, SystemLanguage::Chinese, true},
      {SystemLanguage::Chinese, SystemLanguage::ChineseTraditional, false},
      {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional, false},
      {SystemLanguage::English, SystemLanguage::French, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Olo_MultiLanguage::SameLanguages(c.a, c.b), c.same);
    // The text overload must agree with the enum one when given the names that languageName()
    // produces.
    EXPECT_EQ(Olo_MultiLanguage::SameLanguages(eng::languageName(c.a), eng::languageName(c.b)), c.same);
  }
  // Names are compared with their case, so text in another case matches nothing.
  EXPECT_FALSE(Olo_MultiLanguage::SameLanguages(std::string_view("Chinese"), std::string_view("chinese")));
}

TEST_F(MultiLanguageTest, IsChineseLanguageLooksAtTheDevice) {
  eng::DeviceLanguage::setOverride(SystemLanguage::Chinese);
  EXPECT_TRUE(Olo_MultiLanguage::isChineseLanguage());
  eng::DeviceLanguage::setOverride(SystemLanguage::ChineseSimplified);
  EXPECT_TRUE(Olo_MultiLanguage::isChineseLanguage());
  eng::DeviceLanguage::setOverride(SystemLanguage::ChineseTraditional);
  EXPECT_FALSE(Olo_MultiLanguage::isChineseLanguage());
  // A hand-picked language does not change what the device is.
  Olo_MultiLanguage::SetSystemLanguage(SystemLanguage::Chinese);
  // The device is still set to Traditional Chinese here, and that alone decides the answer.
  EXPECT_FALSE(Olo_MultiLanguage::isChineseLanguage());
}

TEST_F(MultiLanguageTest, SetSystemLanguageOverridesTheDeviceAndAutoLanguageReturnsToIt) {
  eng::DeviceLanguage::setOverride(SystemLanguage::French);
  const Olo_MultiLanguage record(
      {{SystemLanguage::English, "Hello", 60}, {SystemLanguage::French, "Salut", 60}});
  std::vector<SystemLanguage> heard;
  // Added after the device override, so the list records only what the two calls below announce.
  Olo_MultiLanguage::onSystemLanguageChange.add([&](SystemLanguage l) { heard.push_back(l); });

  EXPECT_EQ(record.ToString(), "Salut");
  // Picking a language also turns automatic mode off, otherwise the French device would still
  // decide the text.
  Olo_MultiLanguage::SetSystemLanguage(SystemLanguage::English);
  EXPECT_FALSE(Olo_MultiLanguage::autoLanguage());
  EXPECT_EQ(Olo_MultiLanguage::showValue(), SystemLanguage::English);
  EXPECT_EQ(record.ToString(), "Hello");

  Olo_MultiLanguage::AutoLanguage(true);
  EXPECT_EQ(record.ToString(), "Salut");
  // Returning to automatic mode is announced as well, and with the language now in force:
  // listeners hear French, the device's, not the English that was picked before.
  EXPECT_EQ(heard, (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::French}));
}

}  // namespace
