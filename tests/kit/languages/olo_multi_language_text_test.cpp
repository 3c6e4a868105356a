#include "kit/languages/olo_multi_language_text.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/device/device_language.h"

namespace {

using eng::SystemLanguage;
using farshot::Olo_LanguageSettingType;
using farshot::Olo_MultiLanguage;
using farshot::Olo_MultiLanguagePool;
using farshot::Olo_MultiLanguageText;

// Stands in for the UI toolkit's text component.
struct FakeLabel : eng::Component {
  // The starting value doubles as a marker: a label that still reads "unset" was never written to.
  std::string text = "unset";
  int fontSize = 24;
};

// An empty binding is how the finder says that the object has no label. The casts in the two
// functions are unchecked, so they hold only for the component paired with them here.
farshot::Olo_TargetBinding<std::string> bindText(eng::SceneObject& o) {
  FakeLabel* l = o.getComponent<FakeLabel>();
  if (!l) return {};
  return {l, [](const eng::Component& c) { return static_cast<const FakeLabel&>(c).text; },
          [](eng::Component& c, const std::string& v) { static_cast<FakeLabel&>(c).text = v; }};
}
farshot::Olo_TargetBinding<int> bindSize(eng::SceneObject& o) {
  FakeLabel* l = o.getComponent<FakeLabel>();
  if (!l) return {};
  return {l, [](const eng::Component& c) { return static_cast<const FakeLabel&>(c).fontSize; },
          [](eng::Component& c, const int& v) { static_cast<FakeLabel&>(c).fontSize = v; }};
}

class MultiLanguageTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    farshot::Olo_TargetFinders::install(farshot::Olo_Targets::kUITextText, {bindText});
    farshot::Olo_TargetFinders::install(farshot::Olo_Targets::kUITextFontSize, {bindSize});
    // With French on the device and the device followed, "Bonjour" is the first text a test can
    // expect.
    eng::DeviceLanguage::setOverride(SystemLanguage::French);
    Olo_MultiLanguage::AutoLanguage(true);
  }
  void TearDown() override {
    farshot::Olo_TargetFinders::uninstall(farshot::Olo_Targets::kUITextText);
    farshot::Olo_TargetFinders::uninstall(farshot::Olo_Targets::kUITextFontSize);
    // The override goes before AutoLanguage, so that following the device does not pick up this
    // test's French.
    eng::DeviceLanguage::clearOverride();
    Olo_MultiLanguage::AutoLanguage(true);
    // The world is a member and still holds its labels here, so the event is emptied by hand
    // before another test counts its listeners.
    Olo_MultiLanguage::onSystemLanguageChange.clear();
  }

  // A label built inactive, so its set-up is in place before its first frame.
  Olo_MultiLanguageText& makeLabel(FakeLabel** label) {
    eng::SceneObject& o = world.createObject("Label");
    o.setActive(false);
    *label = &o.addComponent<FakeLabel>();
    return o.addComponent<Olo_MultiLanguageText>();
  }

  eng::World world;
  // The two sizes differ on purpose: 40 must be applied, while 0 must leave the label's size
  // alone.
  const Olo_MultiLanguage hello{
      {{SystemLanguage::English, "Hello", 40}, {SystemLanguage::French, "Bonjour", 0}}};
};

TEST_F(MultiLanguageTextTest, CustomTextShowsOnTheFirstFrameAndFollowsLanguageChanges) {
  FakeLabel* label = nullptr;
  Olo_MultiLanguageText& text = makeLabel(&label);
  text.multiLanguage = hello;
  text.sceneObject().setActive(true);
  // Activation alone writes nothing; the text comes with the first step.
  EXPECT_EQ(label->text, "unset");
  world.step(0.02);
  EXPECT_EQ(label->text, "Bonjour");
  EXPECT_EQ(label->fontSize, 24) << "font size 0 keeps the label's own";

  Olo_MultiLanguage::SetSystemLanguage(SystemLanguage::English);
  // No step is run after the change: the event handler writes to the label at once.
  EXPECT_EQ(label->text, "Hello");
  EXPECT_EQ(label->fontSize, 40);
}

TEST_F(MultiLanguageTextTest, ADisabledLabelStopsListeningAndCatchesUpLater) {
  FakeLabel* label = nullptr;
  Olo_MultiLanguageText& text = makeLabel(&label);
  text.multiLanguage = hello;
  text.sceneObject().setActive(true);
  world.step(0.02);
  text.enabled(false);
  Olo_MultiLanguage::SetSystemLanguage(SystemLanguage::English);
  EXPECT_EQ(label->text, "Bonjour");
  EXPECT_EQ(Olo_MultiLanguage::onSystemLanguageChange.size(), 0u);

  // Enabling registers the listener again. The French set next is what the label already shows, so
  // only the later change to English proves that it is listening.
  text.enabled(true);
  EXPECT_EQ(Olo_MultiLanguage::onSystemLanguageChange.size(), 1u);
  Olo_MultiLanguage::SetSystemLanguage(SystemLanguage::French);
  EXPECT_EQ(label->text, "Bonjour");
  Olo_MultiLanguage::SetSystemLanguage(SystemLanguage::English);
  EXPECT_EQ(label->text, "Hello");
}

TEST_F(MultiLanguageTextTest, PoolModeUsesTheKeyThenTheIndex) {
  eng::SceneObject& poolObject = world.createObject("Pool");
  Olo_MultiLanguagePool& pool = poolObject.addComponent<Olo_MultiLanguagePool>();
  pool.m_languageDatas = {{"play", Olo_MultiLanguage({{SystemLanguage::French, "Jouer", 0}})},
                          {"quit", Olo_MultiLanguage({{SystemLanguage::French, "Quitter", 0}})}};
  EXPECT_EQ(pool.keys(), (std::vector<std::string>{"play", "quit"}));
  EXPECT_EQ(pool.GetKeyID("quit"), 1);
  // Keys are matched with their case, and -1 means not found.
  EXPECT_EQ(pool.GetKeyID("Quit"), -1);
  EXPECT_EQ(pool.GetKey(5), "");
  EXPECT_EQ(pool.GetLanguage(2), nullptr);
  EXPECT_EQ(pool.GetLanguage(-1), nullptr);

  // The first row gives "quit" with index 0, which belongs to "play", so "Quitter" proves that the
  // key wins. An unknown key falls back to the index, and index 9 is past both entries, so the
  // label stays untouched.
  struct Case {
    std::string key;
    int id;
    std::string shown;
  } cases[] = {{"quit", 0, "Quitter"}, {"missing", 0, "Jouer"}, {"missing", 9, "unset"}};
  for (const Case& c : cases) {
    FakeLabel* label = nullptr;
    Olo_MultiLanguageText& text = makeLabel(&label);
    text.settingType = Olo_LanguageSettingType::LanguagePool;
    text.m_languagePool = &pool;
    text.m_languageKey = c.key;
    text.m_languageID = c.id;
    text.sceneObject().setActive(true);
    world.step(0.02);
    EXPECT_EQ(label->text, c.shown) << c.key << " / " << c.id;
  }
}

TEST_F(MultiLanguageTextTest, NoLabelNoPoolOrNoEntryDoesNothing) {
  eng::SceneObject& bare = world.createObject("Bare");
  Olo_MultiLanguageText& unlabelled = bare.addComponent<Olo_MultiLanguageText>();
  unlabelled.multiLanguage = hello;
  world.step(0.02);  // no label on the object: nothing to do, nothing breaks

  FakeLabel* label = nullptr;
  Olo_MultiLanguageText& poolless = makeLabel(&label);
  poolless.settingType = Olo_LanguageSettingType::LanguagePool;
  poolless.sceneObject().setActive(true);
  world.step(0.02);
  EXPECT_EQ(label->text, "unset");

  // The record is left as constructed, with no entry for any language.
  Olo_MultiLanguageText& empty = makeLabel(&label);
  empty.sceneObject().setActive(true);
  world.step(0.02);
  EXPECT_EQ(label->text, "unset") << "an empty record leaves the label as it was";
}

}  // namespace
