// The hunt list of the menu scene over a catalogue built in the test (groups of 6 and 4
// levels): star pictures per saved stars, the lock panel, button reuse between groups with
// the coming-soon entry last, the kill goal text, and play through the loading screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"
#include "menu_fixture.h"
#include "ui/flow/load_scene_controller.h"
#include "ui/menus/ui_hunt_group_ui.h"
#include "ui/menus/ui_hunt_level_ui.h"
#include "ui/menus/ui_hunt_ui.h"

namespace farshot {
namespace {

// Names the catalogue's scene object and is also the catalogue part of the star-count save keys,
// so both have to use this one constant.
constexpr const char* kHunts = "TestHunts";

// Replaces the catalogue of the loaded menu scene with one whose group sizes, unlocks and goals
// are set in code. The list tests call openOver, seed progress, and then call Show, which fills
// the list.
class HuntListTest : public testing::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    // Must follow the base SetUp, which selects Battle; otherwise the menu would not open on the
    // hunt tab.
    UI_ButtonTabGroup::m_currentButtonID = UI_ButtonTab::UIType::Hunt;
  }
  // Opens the menu with the hunt screen over a code-built catalogue, then shows it again
  // so the screen reads the new catalogue.
  void openOver(const std::vector<int>& sizes) {
    openMenu();
    // openMenu builds a new world, so the manager can only be created after it, and it dies with
    // that world.
    manager_ = &world().createObject(kHunts).addComponent<GameLevelManager>();
    for (std::size_t g = 0; g < sizes.size(); ++g) {
      GameLevelGroup& group = manager_->AddGroup();
      group.m_sceneName = "MatchTestHunt";
      for (int l = 0; l < sizes[g]; ++l) {
        GameLevel& level = manager_->sceneObject()
                               .createChild("G" + std::to_string(g) + "L" + std::to_string(l))
                               .addComponent<GameLevel>();
        level.m_levelManager = manager_;
        level.m_myGroupID = static_cast<int>(g);
        level.m_levelInGroupID = l;
        // Numbering restarts in each group, and the screen shows the id plus one: the third level
        // of a group has id 2 and reads "Level:3".
        level.m_levelID = l;
        level.m_goalType = ShootingGameGoalType::Kill;
        level.starScores = {1, 2, 3};
        group.AddLevel(&level);
      }
    }
    UI_HuntUI& h = hunt();
    h.levelManager = manager_;
    h.currentLevel = nullptr;
    h.currentGroupID = 0;
    // Loading the menu may already have filled the screen from the scene's own catalogue. Those
    // buttons are destroyed at once and their handles dropped, so Show finds nothing old to reuse
    // and the button counts in the tests start from zero.
    for (auto& b : h.groupUIs) world().destroyNow(b->sceneObject());
    for (auto& b : h.levelUIs) world().destroyNow(b->sceneObject());
    h.groupUIs.clear();
    h.levelUIs.clear();
    // Buttons made later take their star pictures from this entry, so the swap has to happen
    // before Show.
    if (auto* t = h.levelUI.get()) {
      t->star1Icon = star1_;
      t->star2Icon = star2_;
      t->star3Icon = star3_;
    }
  }
  GameLevel& level(int g, int l) { return *manager_->GetGroup(g)->GetLevel(l); }
  UI_HuntUI& hunt() { return *UI_HuntUI::instance(); }
  // The sprite has no texture. The tests compare pointers only, so three separate objects are
  // enough to tell the pictures apart.
  static eng::SpritePtr sprite(const char* name) {
    return std::make_shared<eng::Sprite>(nullptr, eng::PixelRect{}, glm::vec2{0.5f}, 100.0f, name);
  }

  GameLevelManager* manager_ = nullptr;
  eng::SpritePtr star1_ = sprite("star1"), star2_ = sprite("star2"), star3_ = sprite("star3");
};

TEST_F(HuntListTest, StarPicturesFollowTheSavedStars) {
  openOver({6});
  struct Case {
    int stars;
    eng::SpritePtr picture;
    // Zero stars and one star share a picture, so the colour alone separates them.
    eng::Color color;
  } cases[] = {{0, star1_, UI_Hunt_LevelUI::kNoStarColor},
               {1, star1_, eng::Color::white()},
               {2, star2_, eng::Color::white()},
               {3, star3_, eng::Color::white()}};
  for (int i = 0; i < 4; ++i) {
    level(0, i).m_isUnlock = true;
    // Unlocking is set on the level object, while stars go to the store under catalogue name,
    // group and index. Both must be in place before Show reads them.
    eng::PrefsStore::instance().setInt(save_keys::levelStarCount(kHunts, 0, i), cases[i].stars);
  }
  hunt().Show();
  ASSERT_EQ(hunt().levelUIs.size(), 6u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].stars);
    UI_Hunt_LevelUI& b = *hunt().levelUIs[static_cast<std::size_t>(i)];
    EXPECT_EQ(b.starImage->sprite(), cases[i].picture);
    EXPECT_EQ(b.starImage->color(), cases[i].color);
    EXPECT_TRUE(b.unlockUI->activeSelf());
    EXPECT_EQ(b.levelText->text(), "Level:" + std::to_string(i + 1));
  }
  // Index 4 is the first level that the loop above left locked.
  UI_Hunt_LevelUI& locked = *hunt().levelUIs[4];
  EXPECT_TRUE(locked.lockUI->activeSelf());
  EXPECT_FALSE(locked.unlockUI->activeSelf());
  // The selection is the last unlocked level.
  EXPECT_EQ(hunt().currentLevel.get(), &level(0, 3));
}

TEST_F(HuntListTest, ClickingALockedLevelShowsTheLockPanel) {
  openOver({6});
  level(0, 0).m_isUnlock = true;
  hunt().Show();
  EXPECT_TRUE(hunt().unlockUI->activeSelf());
  // Unlike in the target-level list, a click on a locked level still moves the selection; the lock
  // panel then takes the place of the unlocked one.
  hunt().LevelOnClick(&hunt().levelUIs[2]->sceneObject());
  EXPECT_EQ(hunt().currentLevel.get(), &level(0, 2));
  EXPECT_TRUE(hunt().lockUI->activeSelf());
  EXPECT_FALSE(hunt().unlockUI->activeSelf());
  EXPECT_EQ(hunt().lockText->text(), "Not yet unlocked");
  EXPECT_EQ(hunt().levelText->text(), "Level:3");
}

TEST_F(HuntListTest, ASmallerGroupReusesButtonsAndKeepsComingSoonLast) {
  openOver({6, 4});
  hunt().Show();
  ASSERT_EQ(hunt().groupUIs.size(), 2u);
  EXPECT_EQ(hunt().groupUIs[1]->groupID(), 1);
  hunt().GroupOnClick(&hunt().groupUIs[1]->sceneObject());
  // Group 1 has four levels, but the six buttons made for group 0 stay, two of them switched off.
  // The size of levelUIs is therefore not the number of levels on show.
  ASSERT_EQ(hunt().levelUIs.size(), 6u);
  int active = 0;
  for (auto& b : hunt().levelUIs) active += b->sceneObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 4);
  EXPECT_EQ(hunt().levelUIs[0]->level(), &level(1, 0));
  eng::Transform& soon = *hunt().comingSoonUI;
  // Being last means that the index plus one equals the child count; a button appended behind this
  // entry would break that.
  EXPECT_EQ(soon.siblingIndex() + 1, soon.parent()->childCount());
  // Opening a group does not move the selection.
  EXPECT_EQ(hunt().currentLevel.get(), &level(0, 0));
}

TEST_F(HuntListTest, KillGoalText) {
  struct Case {
    // The organ matters only when the goal is fixed: the last case keeps Heart but reads plain
    // "Kill".
    bool fixed;
    ShootingOrganTargetType organ;
    const char* text;
  } cases[] = {{true, ShootingOrganTargetType::Head, "Head Kill"},
               {true, ShootingOrganTargetType::Heart, "Heart Kill"},
               {false, ShootingOrganTargetType::Heart, "Kill"}};
  openOver({1});
  // ShowLevelInfo works on currentLevel, so setting it directly makes Show unnecessary. The same
  // level is then edited in place for each case.
  hunt().currentLevel = &level(0, 0);
  for (const Case& c : cases) {
    level(0, 0).m_killGoalData.m_isFixedOrgan = c.fixed;
    level(0, 0).m_killGoalData.m_fixedOrgan = c.organ;
    hunt().ShowLevelInfo();
    EXPECT_EQ(hunt().killText->text(), c.text);
  }
}

TEST_F(HuntListTest, PlayGoesThroughTheLoadingScreenWithALiveLevel) {
  openMenu();
  hunt().playButton_OnClick(nullptr);
  EXPECT_EQ(LoadSceneController::loadSceneName, "Scene02");
  ASSERT_NE(GameController::gameLevelPrefab.get(), nullptr);
  // The menu scene unloads during the step below, so the level's object must already be persistent
  // by then.
  EXPECT_TRUE(GameController::gameLevelPrefab->sceneObject().persistent());
  // The click names the final target, Scene02, but this frame only gets as far as the Load scene.
  world().step(kFrame);
  EXPECT_EQ(world().activeScene().name(), "Load");
  EXPECT_NE(GameController::gameLevelPrefab.get(), nullptr);
  // This static outlives the test and the fixture does not reset it, so it is set to the menu
  // scene's name for whatever runs next.
  LoadSceneController::loadSceneName = "Level";
}

}  // namespace
}  // namespace farshot
