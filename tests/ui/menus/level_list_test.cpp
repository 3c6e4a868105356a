// The target-level list of the menu scene: icons follow the saved progress, the selection
// and the carousel start on the last unlocked level's group, a locked icon changes nothing,
// and play hands a level over that is still there once the menu has unloaded.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/layout/gui_scroll_child_center.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"
#include "match/game_controller.h"
#include "menu_fixture.h"
#include "match/game_level_carrier.h"
#include "ui/menus/ui_game_level_level_icon.h"
#include "ui/menus/ui_game_level_list_ui.h"

namespace farshot {
namespace {

// Scene path of the list screen; the helpers and tests append child paths to it, so renaming an
// object in the scene breaks them.
constexpr const char* kList = "/Canvas/Screens/GameLevelList";

// Reads the list through its scene paths and its singleton. Progress has to be seeded before
// openMenu, because the icons and the starting selection are settled while the menu loads and runs
// its first frame.
class LevelListTest : public testing::MenuSceneTest {
 protected:
  UI_GameLevelListUI& list() { return *UI_GameLevelListUI::instance(); }
  // Takes a group index from 0 but a level number from 1 that runs on across groups: the first
  // level of group 1 is icon(1, 11). Gives null when there is no such object or it carries no
  // icon.
  UI_GameLevel_LevelIcon* icon(int group, int number) {
    eng::SceneObject* o = find(std::string(kList) + "/Carousel/Groups/Group" + std::to_string(group) + "/Level" +
                               std::to_string(number));
    return o ? o->getComponent<UI_GameLevel_LevelIcon>() : nullptr;
  }
  // The path must exist and carry a Text, since neither lookup is checked.
  std::string text(const std::string& path) { return find(path)->getComponent<eng::Text>()->text(); }
  // Turns the selected icon's id into the number on show, so id 10 gives 11. Zero means that no
  // icon, or an icon without a level, is selected. Despite its name, lastUnlockIcon also follows
  // later clicks.
  int selectedNumber() {
    UI_GameLevel_LevelIcon* selected = list().lastUnlockIcon.get();
    return selected && selected->getLevel() ? selected->getLevel()->levelID() + 1 : 0;
  }
};

TEST_F(LevelListTest, IconsShowLockAndStarsFromSavedProgress) {
  struct Seed {
    // Here level counts from 0 within its group, as in the save keys, so {1, 0, 0} unlocks number
    // 11 with no stars.
    int group, level, stars;
  };
  struct Case {
    const char* name;
    std::vector<Seed> unlocked;
    // Per level: the first three of group 0 and the first two of group 1 (numbers 1, 2, 3, 11,
    // 12: the numbers run on across groups of ten): locked, and the stars picture shown.
    std::vector<bool> locked;
    // Compared for unlocked levels only. An unlocked level with zero stars hides the picture, as
    // number 3 does in the last case.
    std::vector<bool> starsShown;
    // The furthest unlocked level wins. The first level is open even when not seeded: the last
    // case leaves it out and still expects it unlocked, with number 11 selected.
    int selected;
    int groupID;
  } cases[] = {
      {"fresh profile", {}, {false, true, true, true, true}, {false, false, false, false, false}, 1, 0},
      {"two played in the first group",
       {{0, 0, 3}, {0, 1, 1}},
       {false, false, true, true, true},
       {true, true, false, false, false},
       2,
       0},
      {"into the second group",
       {{0, 1, 2}, {0, 2, 0}, {1, 0, 0}},
       {false, false, false, false, true},
       {false, true, false, false, false},
       11,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one store, so it is emptied first; otherwise unlocks from the case before would
    // move the selection.
    eng::PrefsStore::instance().deleteAll();
    for (const Seed& s : c.unlocked) {
      unlock(s.group, s.level);
      stars(s.group, s.level, s.stars);
    }
    openMenu();
    // Pairs of group index and running number, in the order of the locked and starsShown vectors.
    const int numbers[][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 11}, {1, 12}};
    for (int n = 0; n < 5; ++n) {
      UI_GameLevel_LevelIcon* i = icon(numbers[n][0], numbers[n][1]);
      ASSERT_NE(i, nullptr) << "level " << n + 1;
      EXPECT_EQ(i->lockUI->activeSelf(), c.locked[n]) << "level " << n + 1;
      EXPECT_EQ(i->unlockUI->activeSelf(), !c.locked[n]) << "level " << n + 1;
      if (!c.locked[n]) {
        EXPECT_EQ(i->levelText->text(), std::to_string(numbers[n][1]));
        EXPECT_EQ(i->starLevel->sceneObject().activeSelf(), c.starsShown[n]) << "level " << n + 1;
      }
    }
    EXPECT_EQ(selectedNumber(), c.selected);
    EXPECT_EQ(UI_GameLevelListUI::unlockGroupID, c.groupID);
    EXPECT_EQ(text(std::string(kList) + "/Info/LevelName"), "Level:" + std::to_string(c.selected));
    // The highlight sits beneath the selected icon's own content.
    EXPECT_EQ(list().lastFlash->parent(), &list().lastUnlockIcon->sceneObject().transform());
    EXPECT_EQ(list().lastFlash->siblingIndex(), 0u);
  }
}

TEST_F(LevelListTest, StarScoresOfTheSelectedLevelAreShown) {
  // Unlocking the first level of group 1 makes it the starting selection, so the scores come from
  // there and not from the first level of the list.
  unlock(1, 0);
  openMenu();
  EXPECT_EQ(text(std::string(kList) + "/Info/StarScore0"), "52");
  EXPECT_EQ(text(std::string(kList) + "/Info/StarScore1"), "64");
  EXPECT_EQ(text(std::string(kList) + "/Info/StarScore2"), "76");
}

TEST_F(LevelListTest, TheCarouselStartsOnTheLastUnlockedGroup) {
  for (int group : {0, 1}) {
    SCOPED_TRACE(group);
    eng::PrefsStore::instance().deleteAll();
    if (group == 1) unlock(1, 0);
    openMenu();
    // Gives the carousel one more frame after the one openMenu runs before its position is read.
    world().step(kFrame);
    GUI_ScrollChildCenter* carousel = list().childCenter.get();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->childs.size(), 3u);
    EXPECT_EQ(carousel->CenteredIndex(), group);
  }
}

TEST_F(LevelListTest, GridSizesFollowTheCanvasWidth) {
  struct Case {
    int width;
    // The cell is the canvas width less 600: 2100 gives 1500 and 2400 gives 1800. At 1800 pixels
    // the canvas still counts 1920 units, which gives 1320. Cell height and vertical spacing stay
    // the same throughout.
    glm::vec2 cell, spacing;
  } cases[] = {{2100, {1500, 2400}, {225, 157}},
               {2400, {1800, 2400}, {230, 157}},
               // Narrower than the reference: the canvas keeps its 1920 units and grows taller.
               {1800, {1320, 2400}, {180, 157}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Set before the menu opens, so that the layout is worked out for this width from the start.
    eng::Screen::setResolution(c.width, 1080);
    openMenu();
    auto* groups = find(std::string(kList) + "/Carousel/Groups")->getComponent<eng::GridLayoutGroup>();
    EXPECT_EQ(groups->cellSize(), c.cell);
    for (const char* grid : {"Group0", "Group1"})
      EXPECT_EQ(find(std::string(kList) + "/Carousel/Groups/" + grid)->getComponent<eng::GridLayoutGroup>()->spacing(),
                c.spacing)
          << grid;
  }
}

TEST_F(LevelListTest, ClickingAnIconSelectsOnlyUnlockedLevels) {
  // With number 2 unlocked, the selection starts there; numbers 1 and 2 are open and 3 is locked.
  unlock(0, 1);
  openMenu();
  ASSERT_EQ(selectedNumber(), 2);
  list().LevelIcon_OnClick(&icon(0, 3)->sceneObject());  // locked
  EXPECT_EQ(selectedNumber(), 2);
  EXPECT_EQ(text(std::string(kList) + "/Info/LevelName"), "Level:2");
  list().LevelIcon_OnClick(&icon(0, 1)->sceneObject());
  EXPECT_EQ(selectedNumber(), 1);
  EXPECT_EQ(text(std::string(kList) + "/Info/LevelName"), "Level:1");
  // Checks that the info panel's scores follow the click as well as its title.
  EXPECT_EQ(text(std::string(kList) + "/Info/StarScore2"), "30");
}

TEST_F(LevelListTest, PlayLoadsTheLevelSceneWithTheChosenLevelStillAlive) {
  unlock(0, 1);
  openMenu();
  list().LevelIcon_OnClick(&icon(0, 2)->sceneObject());
  list().PlayButton_OnClick(find(std::string(kList) + "/Info/PlayButton"));
  // Taken before the scene changes, so that the pointer can be compared with the level in play
  // afterwards.
  GameLevel* handed = GameController::gameLevelPrefab.get();
  ASSERT_NE(handed, nullptr);
  EXPECT_TRUE(handed->sceneObject().persistent());
  // The scene change happens in this frame. The handed level must be persistent beforehand, or it
  // would go with the menu scene.
  world().step(kFrame);
  ASSERT_EQ(world().activeScene().name(), "Scene01");
  ASSERT_NE(GameController::gameLevelPrefab.get(), nullptr) << "the chosen level died with the menu";
  GameController* controller = world().findComponent<GameController>();
  ASSERT_NE(controller, nullptr);
  GameLevel* playing = controller->gameLevel.get();
  ASSERT_NE(playing, nullptr);
  // The controller plays the very object that was handed over, not a second instance.
  EXPECT_EQ(playing, handed);
  EXPECT_EQ(playing->levelName(), "Range 2");
  // Same catalogue name, same position: the copy reads and writes the player's progress.
  EXPECT_EQ(playing->unlockKey(), save_keys::levelUnlock(kCatalogue, 0, 1));
  EXPECT_TRUE(playing->isUnlock());
}

TEST_F(LevelListTest, ComingBackAndPlayingAgainKeepsOneCarriedCatalogue) {
  openMenu();
  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    if (visit > 0) {
      // Later visits load the menu into the same world. openMenu would start a new one, whose
      // empty persistent scene would hide any holder left over from an earlier visit.
      ASSERT_TRUE(world().loadSceneNow("Level"));
      world().step(kFrame);
    }
    // No icon is clicked, so play uses the starting selection, which on an empty store is the
    // first level, "Range 1".
    list().PlayButton_OnClick(nullptr);
    world().step(kFrame);
    ASSERT_EQ(world().activeScene().name(), "Scene01");
    int holders = 0;
    // Holders sit at the root of the persistent scene and survive scene changes. If each play
    // added one without removing the last, the third visit would count 3.
    for (const auto& root : world().persistentScene().roots())
      if (root->name() == GameLevelCarrier::kHolderName) ++holders;
    EXPECT_EQ(holders, 1);
    ASSERT_NE(GameController::gameLevelPrefab.get(), nullptr);
    EXPECT_EQ(GameController::gameLevelPrefab->levelName(), "Range 1");
  }
}

}  // namespace
}  // namespace farshot
