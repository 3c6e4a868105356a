// The frame of the menu scene: tab switching (remembered for the whole run), the top bar,
// store purchases with their two answers, and the settings switches that outlive the menu.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "kit/audio/olo_audio_manager.h"
#include "levels/store_item_manager.h"
#include "menu_fixture.h"
#include "profile/game_setting_controller.h"
#include "profile/player_data_manager.h"
#include "profile/shooting_game_booster.h"
#include "ui/menus/ui_game_level_list_ui.h"
#include "ui/menus/ui_game_setting_ui.h"
#include "ui/menus/ui_hunt_ui.h"
#include "ui/menus/ui_main_top_ui.h"
#include "ui/store/ui_store_manager_ui.h"
#include "ui/store/ui_store_video_gold_ui.h"
#include "ui/menus/ui_tips_ui.h"

namespace farshot {
namespace {

using UIType = UI_ButtonTab::UIType;

class MenuScreensTest : public testing::MenuSceneTest {
 protected:
  UI_ButtonTabGroup& tabs() { return *find("/Canvas/TabBar")->getComponent<UI_ButtonTabGroup>(); }
  bool shown(const char* screen) { return find(std::string("/Canvas/Screens/") + screen)->activeSelf(); }
  std::string text(const std::string& path) { return find(path)->getComponent<eng::Text>()->text(); }
};

TEST_F(MenuScreensTest, TabsShowOneScreenAndTheChoiceOutlivesTheMenu) {
  openMenu();
  // First visit: the battle tab; every other screen is hidden.
  EXPECT_EQ(UI_ButtonTabGroup::currentButtonID(), UIType::Battle);
  EXPECT_TRUE(shown("Battle"));
  EXPECT_FALSE(shown("GameLevelList"));
  EXPECT_FALSE(shown("Hunt"));
  EXPECT_FALSE(shown("Store"));
  EXPECT_FALSE(shown("Arsenal"));

  tabs().button_Onlick(find("/Canvas/TabBar/TabHunt"));
  EXPECT_TRUE(shown("Hunt"));
  tabs().ShowUI(UIType::Store);
  EXPECT_FALSE(shown("Hunt"));
  EXPECT_TRUE(shown("Store"));
  // The unselected tabs are dimmed; the selected one shows its name again (fading it in),
  // although it was dimmed while another tab was selected.
  settle();
  EXPECT_EQ(text("/Canvas/TabBar/TabHunt/Name"), "Hunt");
  EXPECT_EQ(find("/Canvas/TabBar/TabHunt/Name")->getComponent<eng::Text>()->color().a, 0);
  EXPECT_EQ(find("/Canvas/TabBar/TabStore/Name")->getComponent<eng::Text>()->color().a, 1);

  // The same tab again neither hides nor re-shows: the hunt list is not refreshed.
  tabs().ShowUI(UIType::Hunt);
  UI_HuntUI::instance()->currentLevel = nullptr;
  tabs().ShowUI(UIType::Hunt);
  EXPECT_EQ(UI_HuntUI::instance()->currentLevel.get(), nullptr);

  tabs().ShowUI(UIType::Arsenal);
  EXPECT_TRUE(shown("Arsenal"));
  EXPECT_FALSE(shown("Hunt"));

  // Into a level and back: the menu opens on the screen left last.
  tabs().ShowUI(UIType::GameLevel);
  ASSERT_TRUE(world().loadSceneNow("Scene01"));
  ASSERT_TRUE(world().loadSceneNow("Level"));
  world().step(kFrame);
  EXPECT_TRUE(shown("GameLevelList"));
  EXPECT_FALSE(shown("Store"));
}

TEST_F(MenuScreensTest, TopBarShowsTheProfileAndOpensStoreAndSettings) {
  // Find an experience total whose level data is (4, 30, 120) when the table has one.
  int exp = -1;
  for (int e = 0; e < 100000 && exp < 0; ++e)
    if (PlayerDataManager::levelDataFor(e) == std::array<int, 3>{4, 30, 120}) exp = e;
  openMenu();
  PlayerDataManager& player = PlayerDataManager::inter();
  player.gold(1234);
  if (exp >= 0) player.exp(exp);
  world().step(kFrame);
  EXPECT_EQ(text("/Canvas/TopBar/CoinButton/Gold"), "1234");
  const auto [level, within, needed] = player.playerLevelData();
  EXPECT_EQ(text("/Canvas/TopBar/PlayerLevel"), std::to_string(level + 1));
  EXPECT_EQ(text("/Canvas/TopBar/ExpText"), std::to_string(within) + "/" + std::to_string(needed));
  if (exp >= 0) {
    EXPECT_EQ(text("/Canvas/TopBar/PlayerLevel"), "5");
    EXPECT_EQ(text("/Canvas/TopBar/ExpText"), "30/120");
    EXPECT_FLOAT_EQ(find("/Canvas/TopBar/ExpBar")->getComponent<eng::Slider>()->value(), 0.25f);
  }

  auto* top = find("/Canvas/TopBar")->getComponent<UI_MainTopUI>();
  top->moreCoinButton_OnClick(nullptr);
  EXPECT_EQ(UI_ButtonTabGroup::currentButtonID(), UIType::Store);
  EXPECT_TRUE(shown("Store"));
  EXPECT_FALSE(find("/Canvas/Settings")->activeSelf());
  top->settingButton_OnClick(nullptr);
  EXPECT_TRUE(find("/Canvas/Settings")->activeSelf());
  UI_GameSettingUI::instance()->closeButton_OnClick(nullptr);
  EXPECT_FALSE(find("/Canvas/Settings")->activeSelf());
}

TEST_F(MenuScreensTest, TopBarAtTheTopLevelShowsAFullBar) {
  openMenu();
  int exp = 0;
  while (PlayerDataManager::levelDataFor(exp)[2] != 0 && exp < 10000000) exp += 1000;
  PlayerDataManager::inter().exp(exp);
  world().step(kFrame);
  EXPECT_FLOAT_EQ(find("/Canvas/TopBar/ExpBar")->getComponent<eng::Slider>()->value(), 1.0f);
}

TEST_F(MenuScreensTest, BuyingABoosterTakesGoldOnlyWhenThereIsEnough) {
  struct Case {
    int gold;
    int offer;  // Still Air: 3 for 200; Eagle Eye: 2 for 150
    int goldAfter;
    int added;
    const char* tip;
  } cases[] = {
      {250, 0, 50, 3, StoreItemManager::kTipSuccess},
      {200, 0, 0, 3, StoreItemManager::kTipSuccess},
      {199, 0, 199, 0, StoreItemManager::kTipInsufficient},
      {0, 1, 0, 0, StoreItemManager::kTipInsufficient},
      {150, 1, 0, 2, StoreItemManager::kTipSuccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " gold, offer " + std::to_string(c.offer));
    eng::PrefsStore::instance().deleteAll();
    UI_ButtonTabGroup::m_currentButtonID = UIType::Store;
    openMenu();
    UI_StoreManagerUI& store = *UI_StoreManagerUI::instance();
    ASSERT_EQ(store.boosterItems.size(), 3u);
    UI_Store_ItemUI& entry = *store.boosterItems[static_cast<std::size_t>(c.offer)];
    EXPECT_EQ(store.GetItemUIID(&entry), c.offer);
    EXPECT_EQ(entry.getCount->text(), "X" + std::to_string(entry.getData().count()));
    EXPECT_EQ(entry.price->text(), std::to_string(entry.getData().price()));
    EXPECT_TRUE(entry.buyIcon->sceneObject().activeSelf());
    ShootingGameBooster* booster = entry.getData().booster();
    ASSERT_NE(booster, nullptr);
    const int before = eng::PrefsStore::instance().getInt(save_keys::boosterCount(ShootingGameBooster::boosterTypeName(booster->type)), 0);
    PlayerDataManager::inter().gold(c.gold);
    // The click lands on the buy button, a child of the entry.
    store.ItemUI_OnClick(&entry.buyButton->sceneObject());
    EXPECT_EQ(PlayerDataManager::inter().gold(), c.goldAfter);
    EXPECT_EQ(eng::PrefsStore::instance().getInt(save_keys::boosterCount(ShootingGameBooster::boosterTypeName(booster->type)), 0), before + c.added);
    EXPECT_EQ(store.lastTip, c.tip);
    ASSERT_NE(UI_TipsUI::instance(), nullptr);
    EXPECT_TRUE(UI_TipsUI::instance()->sceneObject().activeSelf());
    EXPECT_EQ(UI_TipsUI::instance()->text->text(), c.tip);
  }
}

TEST_F(MenuScreensTest, ThePurchaseNoticeGoesAwayByItselfAndOnATabSwitch) {
  UI_ButtonTabGroup::m_currentButtonID = UIType::Store;
  openMenu();
  UI_StoreManagerUI& store = *UI_StoreManagerUI::instance();
  eng::SceneObject& tips = UI_TipsUI::instance()->sceneObject();
  auto buy = [&] { store.ItemUI_OnClick(&store.boosterItems[0]->buyButton->sceneObject()); };

  buy();
  world().step(kFrame);
  EXPECT_TRUE(tips.activeSelf());
  for (int i = 0; i < 60; ++i) world().step(kFrame);  // 3 s, longer than the banner's animation
  EXPECT_FALSE(tips.activeSelf()) << "the notice stayed up";

  // Shown again, it plays again; another tab takes it away at once.
  buy();
  world().step(kFrame);
  EXPECT_TRUE(tips.activeSelf());
  tabs().ShowUI(UIType::Arsenal);
  EXPECT_FALSE(tips.activeSelf()) << "the notice followed the player to another screen";
}

TEST_F(MenuScreensTest, FreeGoldPastTodaysTenVideosPlaysNothingAndSaysSo) {
  eng::PrefsStore::instance().setInt(save_keys::kVideoGetGold, PlayerDataManager::maxVideoGetGoldCount);
  UI_ButtonTabGroup::m_currentButtonID = UIType::Store;
  openMenu();
  auto* offer = find("/Canvas/Screens/Store/Boosters/VideoGold")->getComponent<UI_Store_VideoGoldUI>();
  ASSERT_NE(offer, nullptr);
  world().step(kFrame);
  EXPECT_EQ(text("/Canvas/Screens/Store/Boosters/VideoGold/Left"), "0");
  EXPECT_EQ(text("/Canvas/Screens/Store/Boosters/VideoGold/Count"), "X100");
  offer->watchButton_OnClick(nullptr);
  EXPECT_EQ(offer->lastTip, UI_Store_VideoGoldUI::kTipNoneLeft);
  EXPECT_TRUE(UI_TipsUI::instance()->sceneObject().activeSelf());
  EXPECT_EQ(PlayerDataManager::inter().gold(), 0);
}

TEST_F(MenuScreensTest, GetItemUIIDAnswersZeroForAForeignEntry) {
  UI_ButtonTabGroup::m_currentButtonID = UIType::Store;
  openMenu();
  EXPECT_EQ(UI_StoreManagerUI::instance()->GetItemUIID(nullptr), 0);
  EXPECT_EQ(UI_StoreManagerUI::instance()->GetItemUIID(
                UI_StoreManagerUI::instance()->itemUI.get()),  // the template is not an entry
            0);
}

TEST_F(MenuScreensTest, SettingsSwitchesReachTheAudioManagerAndPersist) {
  eng::PrefsStore::instance().setInt(save_keys::kGameOperatingType, static_cast<int>(GameOperatingType::Touch));
  eng::PrefsStore::instance().setInt(save_keys::kDesktopScheme, 0);  // a rules' scheme was picked before
  openMenu();
  UI_GameSettingUI& settings = *UI_GameSettingUI::instance();
  EXPECT_FALSE(settings.sceneObject().activeSelf());
  // Every menu visit makes Button the scheme, and the dropdown says so.
  EXPECT_EQ(settings.dropdown->value(), 1);
  EXPECT_EQ(settings.dropdown->captionText()->text(), "Button");
  EXPECT_EQ(settings.dropdown->options(), (std::vector<std::string>{"Touch", "Button", "Mouse and keyboard"}));
  EXPECT_EQ(GameSettingController::inter().gameOperatingType(), GameOperatingType::Button);
  EXPECT_TRUE(settings.soundToggle->isOn());
  EXPECT_TRUE(settings.musicToggle->isOn());

  settings.soundToggle->isOn(false);
  settings.musicToggle->isOn(false);
  EXPECT_TRUE(Olo_AudioManager::soundOff());
  EXPECT_TRUE(Olo_AudioManager::musiceOff());
  // The player opens the list and picks Touch.
  settings.Show();
  settings.dropdown->show();
  ASSERT_TRUE(settings.dropdown->isExpanded()) << "the scheme list did not open";
  eng::SceneObject* touch = settings.dropdown->list()->find("Item 0: Touch");
  ASSERT_NE(touch, nullptr);
  touch->getComponent<eng::Toggle>()->isOn(true);
  EXPECT_FALSE(settings.dropdown->isExpanded());
  EXPECT_EQ(settings.dropdown->captionText()->text(), "Touch");
  EXPECT_EQ(GameSettingController::inter().gameOperatingType(), GameOperatingType::Touch);
  EXPECT_EQ(eng::PrefsStore::instance().getInt(save_keys::kGameOperatingType, -1), 0);

  // The audio manager stores its switches when it goes; the next run reads them back.
  openMenu();
  EXPECT_FALSE(UI_GameSettingUI::instance()->soundToggle->isOn());
  EXPECT_FALSE(UI_GameSettingUI::instance()->musicToggle->isOn());
  UI_GameSettingUI::instance()->soundToggle->isOn(true);
  EXPECT_FALSE(Olo_AudioManager::soundOff());
}

// On a desktop the mouse-and-keyboard scheme is on until the player picks a rules' scheme, and
// on again when they pick it; the rules' scheme underneath keeps its own key and menu reset.
TEST_F(MenuScreensTest, TheMouseSchemeIsTheDesktopDefaultUntilAnotherIsPicked) {
  openMenu();
  UI_GameSettingUI& settings = *UI_GameSettingUI::instance();
  EXPECT_TRUE(GameSettingController::inter().mouseScheme());
  EXPECT_EQ(settings.dropdown->value(), UI_GameSettingUI::kMouseSchemeEntry);
  EXPECT_EQ(settings.dropdown->captionText()->text(), "Mouse and keyboard");
  EXPECT_EQ(GameSettingController::inter().gameOperatingType(), GameOperatingType::Button);

  settings.Show();
  settings.dropdown->value(static_cast<int>(GameOperatingType::Touch));
  EXPECT_FALSE(GameSettingController::inter().mouseScheme());
  EXPECT_EQ(GameSettingController::inter().gameOperatingType(), GameOperatingType::Touch);
  EXPECT_EQ(eng::PrefsStore::instance().getInt(save_keys::kDesktopScheme, -1), 0);

  settings.dropdown->value(UI_GameSettingUI::kMouseSchemeEntry);
  EXPECT_TRUE(GameSettingController::inter().mouseScheme());
  EXPECT_EQ(GameSettingController::inter().gameOperatingType(), GameOperatingType::Touch) << "kept underneath";
  EXPECT_EQ(eng::PrefsStore::instance().getInt(save_keys::kDesktopScheme, -1), 1);

  openMenu();  // a new visit shows the stored choice
  EXPECT_EQ(UI_GameSettingUI::instance()->dropdown->captionText()->text(), "Mouse and keyboard");
}

}  // namespace
}  // namespace farshot
