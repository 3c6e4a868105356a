// The arsenal: pages and their property bars, buying with gold (both answers, with the exact
// keys written), the equipped choice across a restart, and the equipment reaching the rig of
// the level scene after the menu has gone.
#include <gtest/gtest.h>

#include "arsenal_fixture.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "profile/save_keys.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_red_dot.h"
#include "shooter/shooting_player_controller.h"

namespace farshot {
namespace {

using testing::ArsenalTest;

// Leaves the screen on the bullets page with the third entry picked before hiding it, so the
// second Show must reset both the page and the item. On a freshly built screen the two zeros could
// be mere starting values and would prove nothing.
TEST_F(ArsenalTest, OpeningStartsOnTheGunsPageWithTheFirstGun) {
  openArsenal();
  arsenal()->Show();
  arsenal()->bulletsPageButton_OnClick(nullptr);
  pick(2);
  arsenal()->Hide();
  EXPECT_FALSE(shown("Stage"));

  arsenal()->Show();
  EXPECT_TRUE(shown("Stage"));
  EXPECT_EQ(arsenal()->pageID, 0);
  EXPECT_EQ(arsenal()->itemID, 0);
  EXPECT_EQ(text("PageName"), "GUNS");
  EXPECT_EQ(text("Introduction"), "Choose a Gun to play the game.");
  // Compares object addresses, so a different item with the same texts would not pass.
  EXPECT_EQ(arsenal()->curShowItem.itemPrefab.get(), arsenal()->gunDatas[0].itemPrefab.get());
  // One model at a time, under the page's root.
  frame();
  // Counted after a further frame step, with the bullets page visited earlier in the test: a model
  // left over from that page would show up as a child of BulletRoot.
  EXPECT_EQ(find("/Arsenal/Stage/GunRoot")->transform().childCount(), 1u);
  EXPECT_EQ(find("/Arsenal/Stage/BulletRoot")->transform().childCount(), 0u);
  // The gun template sits on the gun camera's layer; its preview copy joins the stage's.
  const eng::SceneObject* stage = find("/Arsenal/Stage/GunRoot");
  EXPECT_EQ(arsenal()->curShowModel->layer(), stage->layer());
  // The preview sits exactly on its root, so moving GunRoot moves the model with it.
  EXPECT_EQ(arsenal()->curShowModel->transform().localPosition(), glm::vec3(0));
}

// Only the horizontal share depends on the screen's shape; y and height are the same in each case.
// For 2400x1080, R is 1920, so left is 0.183 * 0.8 = 0.1464 and width is 1 - 0.1464 - 0.0216 =
// 0.832.
TEST_F(ArsenalTest, ThePreviewTakesItsShareOfTheScreen) {
  struct Case {
    int width, height;
    float left, width01;
  };
  // R = height * 1920 / 1080; left = 0.183 R / width; width = 1 - left - 0.027 R / width.
  const Case cases[] = {
      {1920, 1080, 0.183f, 0.79f}, {2400, 1080, 0.1464f, 0.832f}, {1280, 960, 0.244f, 0.72f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The resolution is set before openArsenal, which builds a new world each time, so every case
    // gets a camera that has seen no other screen size.
    eng::Screen::setResolution(c.width, c.height);
    openArsenal();
    const eng::ViewportRect rect = arsenal()->arsenalCamera->rect();
    EXPECT_NEAR(rect.x, c.left, 1e-4);
    EXPECT_NEAR(rect.y, 0.21f, 1e-6);
    EXPECT_NEAR(rect.width, c.width01, 1e-4);
    EXPECT_NEAR(rect.height, 0.56f, 1e-6);
  }
}

// One picked item and the texts it must put on screen. Both indices count from zero; pages run
// guns, red dots, bullets.
struct PropertyCase {
  int page;
  int item;
  const char* pageName;
  const char* introduction;
  const char* propertyName;
  const char* propertyText;
};

TEST_F(ArsenalTest, PropertyBarsShowTheShownItemsValue) {
  const PropertyCase cases[] = {
      {0, 0, "GUNS", "Choose a Gun to play the game.", "Power", "+10% in game!"},
      {0, 1, "GUNS", "Choose a Gun to play the game.", "Power", "+15% in game!"},
      {1, 1, "RED DOTS", "Choose a RedDot to play the game.", "Zoom", "+62.5% in game!"},
      {2, 0, "BULLETS", "Choose a Bullet to play the game.", "Wind resistance", "+0% in game!"},
      {2, 1, "BULLETS", "Choose a Bullet to play the game.", "Wind resistance", "+12.5% in game!"},
  };
  openArsenal();
  arsenal()->Show();
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(std::string(c.pageName) + " item " + std::to_string(c.item));
    // The page has to be filled before the pick, because pick clicks an entry of whichever page is
    // current.
    arsenal()->ShowItemList(c.page);
    pick(c.item);
    EXPECT_EQ(text("PageName"), c.pageName);
    EXPECT_EQ(text("Introduction"), c.introduction);
    EXPECT_EQ(text("Property/Name"), c.propertyName);
    EXPECT_EQ(text("Property/Value"), c.propertyText);
    // The selected tab is lit, the two others dimmed.
    const GUI_Button* tabs[] = {arsenal()->gunsPageButton.get(), arsenal()->redDotsPageButton.get(),
                                arsenal()->bulletsPageButton.get()};
    for (int t = 0; t < 3; ++t)
      EXPECT_EQ(tabs[t]->targetGraphic()->color(),
                t == c.page ? arsenal()->buttonShowColor : arsenal()->buttonHideColor)
          << "tab " << t;
  }
}

// The price is taken from 2000 gold, leaving 200. The balance is checked in the manager and in the
// store, since a purchase kept only in memory would be lost at the next start.
TEST_F(ArsenalTest, BuyingWithEnoughGoldUnlocksAndWritesGoldAndTheItemKey) {
  openArsenal();
  PlayerDataManager::inter().gold(2000);
  arsenal()->Show();
  pick(1);  // 1800 gold
  EXPECT_EQ(status(1), "Lock");
  EXPECT_TRUE(shown("BuyButton"));
  EXPECT_EQ(text("BuyButton/Label"), "1800");
  EXPECT_FALSE(shown("ChooseButton"));

  arsenal()->buyButton_OnClick(nullptr);
  EXPECT_EQ(PlayerDataManager::inter().gold(), 200);
  EXPECT_EQ(storedInt(save_keys::kPlayerGold), 200);
  // storedInt answers -1 for an absent key, so a purchase that wrote nothing fails here. The
  // neighbouring gun's key is tested with hasKey, which also catches a key written as 0.
  EXPECT_EQ(storedInt("UnlockRifle02"), 1);
  EXPECT_FALSE(eng::PrefsStore::instance().hasKey("UnlockRifle03"));
  EXPECT_FALSE(tipsShown());
  EXPECT_EQ(status(1), "Bullet");
  EXPECT_FALSE(entry(1).lockUI->activeSelf());
  EXPECT_FALSE(shown("BuyButton"));
  EXPECT_TRUE(shown("ChooseButton"));
  EXPECT_EQ(text("ChooseButton/Label"), "Choose");

  // A second click on an owned item costs nothing.
  arsenal()->buyButton_OnClick(nullptr);
  EXPECT_EQ(storedInt(save_keys::kPlayerGold), 200);
}

TEST_F(ArsenalTest, BuyingWithoutEnoughGoldShowsTheBannerAndChangesNothing) {
  openArsenal();
  PlayerDataManager::inter().gold(200);
  arsenal()->Show();
  pick(1);
  // Stops the test if the banner is already up, as the check after the click would then pass
  // without the click doing anything.
  ASSERT_FALSE(tipsShown());
  arsenal()->buyButton_OnClick(nullptr);
  EXPECT_TRUE(tipsShown());
  EXPECT_EQ(find("/Tips/Text")->getComponent<eng::Text>()->text(), "Not enough gold!");
  EXPECT_EQ(PlayerDataManager::inter().gold(), 200);
  EXPECT_FALSE(eng::PrefsStore::instance().hasKey("UnlockRifle02"));
  EXPECT_EQ(status(1), "Lock");
  EXPECT_TRUE(shown("BuyButton"));
}

// The pages share one set of list entries, so the entry clicked last and the item shown can
// differ. Here entry 1 was clicked last while bullet 2 is shown: the purchase must go to bullet 2
// and leave entry 1 locked.
TEST_F(ArsenalTest, BuyingAfterAPageSwitchRefreshesTheShownItemsEntryOnly) {
  openArsenal();
  PlayerDataManager::inter().gold(2000);
  arsenal()->Show();
  pick(2);  // the third gun's entry was clicked last...
  arsenal()->bulletsPageButton_OnClick(nullptr);
  pick(1);                     // ...and is re-used by the bullets page
  arsenal()->ShowItemList(2);  // the page shows its first bullet again
  // Changes the shown item without clicking an entry, which is what sets the two apart.
  arsenal()->ShowCurrentItem(2);
  arsenal()->buyButton_OnClick(nullptr);
  EXPECT_EQ(storedInt("UnlockBullet03"), 1);
  EXPECT_EQ(entry(1).itemData().itemPrefab.get(), arsenal()->bulletDatas[1].itemPrefab.get());
  EXPECT_EQ(status(1), "Lock");
  EXPECT_EQ(status(2), "Bullet");
}

TEST_F(ArsenalTest, TheChosenBulletIsEquippedAgainAfterARestart) {
  // Written before the screen opens, so the third bullet is already owned and can be chosen
  // without any gold.
  eng::PrefsStore::instance().setInt("UnlockBullet03", 1);
  openArsenal();
  // With nothing stored, the first item of every page is equipped.
  EXPECT_EQ(&GameController::gunPrefab->sceneObject(), arsenal()->gunDatas[0].itemPrefab.get());
  EXPECT_EQ(&GameController::bulletPrefab->sceneObject(), arsenal()->bulletDatas[0].itemPrefab.get());
  arsenal()->Show();
  arsenal()->ShowItemList(2);
  frame();
  EXPECT_EQ(status(0), "Eauipped");
  pick(2);
  EXPECT_EQ(text("ChooseButton/Label"), "Choose");
  arsenal()->chooseButton_OnClick(nullptr);
  // The store holds the zero-based position in the page, so 2 stands for the object named
  // Bullet03. Reordering a page would change what a saved choice means.
  EXPECT_EQ(storedInt(save_keys::kPlayerChooseBulletID), 2);
  EXPECT_EQ(text("ChooseButton/Label"), "Equipped");
  // Choosing a bullet writes no gun key, so after the restart the gun has to come from the default
  // for an absent key.
  EXPECT_FALSE(eng::PrefsStore::instance().hasKey(save_keys::kPlayerChooseGunID));
  frame();
  // The first bullet is no longer equipped: its entry loses the marker but keeps its text
  // until the page is filled again.
  EXPECT_FALSE(entry(0).unlockUI->activeSelf());
  EXPECT_EQ(status(0), "Eauipped");
  arsenal()->ShowItemList(2);
  EXPECT_EQ(status(0), "Bullet");

  // restart empties the static slots as well as the world, so whatever they hold after the next
  // openArsenal was worked out from the store.
  restart();
  openArsenal();
  ASSERT_TRUE(GameController::bulletPrefab);
  EXPECT_EQ(GameController::bulletPrefab->sceneObject().name(), "Bullet03");
  EXPECT_EQ(GameController::gunPrefab->sceneObject().name(), "Rifle01");
  EXPECT_EQ(GameController::redDotPrefab->sceneObject().name(), "Scope01");
  arsenal()->Show();
  arsenal()->ShowItemList(2);
  frame();
  EXPECT_TRUE(entry(2).unlockUI->activeSelf());
  EXPECT_EQ(status(2), "Eauipped");
  EXPECT_FALSE(entry(1).unlockUI->activeSelf());
  EXPECT_EQ(status(1), "Lock");
  EXPECT_EQ(status(0), "Bullet");  // owned, not equipped
  arsenal()->ShowItemList(1);
  frame();
  EXPECT_EQ(status(0), "Eauipped");
  EXPECT_EQ(status(1), "Lock");
}

// Covers both ends of the range, 7 above the last index and -1 below the first. The bullet key is
// left absent and ends at the first item too.
TEST_F(ArsenalTest, StoredIndicesOutsideThePagesFallBackToTheFirstItemWithALine) {
  eng::PrefsStore::instance().setInt(save_keys::kPlayerChooseGunID, 7);
  eng::PrefsStore::instance().setInt(save_keys::kPlayerChooseSnipeMirrorID, -1);
  // The capture must exist before openArsenal, because the stored indices are read and reported
  // while the screen opens.
  eng::LogCapture cap;
  openArsenal();
  ASSERT_TRUE(GameController::gunPrefab);
  ASSERT_TRUE(GameController::redDotPrefab);
  EXPECT_EQ(GameController::gunPrefab->sceneObject().name(), "Rifle01");
  EXPECT_EQ(GameController::redDotPrefab->sceneObject().name(), "Scope01");
  EXPECT_EQ(GameController::bulletPrefab->sceneObject().name(), "Bullet01");
  EXPECT_TRUE(cap.containsError("\"PlayerChooseGunID\" holds 7"));
  EXPECT_TRUE(cap.containsError("\"PlayerChooseSnipeMirrorID\" holds -1"));
}

TEST_F(ArsenalTest, TheEquippedItemsReachTheRigAfterTheSceneLoad) {
  eng::PrefsStore::instance().setInt("UnlockRifle02", 1);
  eng::PrefsStore::instance().setInt("UnlockScope03", 1);
  openArsenal();
  arsenal()->Show();
  pick(1);
  arsenal()->chooseButton_OnClick(nullptr);
  arsenal()->redDotsPageButton_OnClick(nullptr);
  pick(2);
  arsenal()->chooseButton_OnClick(nullptr);

  // The scene load removes the menu, so the choices can reach the rig only through
  // GameController's static slots.
  ASSERT_TRUE(world_->loadSceneNow("Scene01"));
  frame();
  EXPECT_EQ(arsenal(), nullptr);  // the menu has gone; the item templates have not
  ASSERT_TRUE(GameController::gunPrefab);
  ASSERT_TRUE(GameController::redDotPrefab);
  EXPECT_EQ(GameController::gunPrefab->sceneObject().name(), "Rifle02");
  auto* rig = world_->findComponent<ShootingPlayerController>(true);
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->gunController(), nullptr);
  // The second gun's 15 is the same figure its property bar shows as +15%.
  EXPECT_FLOAT_EQ(rig->gunController()->power.value, 15);
  ASSERT_NE(rig->redDot(), nullptr);
  EXPECT_FLOAT_EQ(rig->redDot()->zoom.value, 75);
  // No bullet was chosen in this test, so the rig must carry the default one that opening the
  // arsenal put in the slot.
  EXPECT_EQ(rig->bulletPrefab.get(), GameController::bulletPrefab.get());
}

}  // namespace
}  // namespace farshot
