// The menu's scroll views as shipped keep their content inside their frames: the battle
// ranking's fifty rows lie one under another inside a frame between the top bar and the tab
// bar and scroll with a drag; the level carousel and the arsenal's item list clip what
// leaves them.
#include <gtest/gtest.h>

#include "battle/ui_stage_ranking_item_ui.h"
#include "battle/ui_stage_ranking_ui.h"
#include "engine/input/input.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "kit/layout/gui_drag_panel.h"
#include "menu_fixture.h"

namespace farshot {
namespace {

constexpr const char* kRanking = "/Canvas/Screens/Battle/Ranking";

class ScrollViewsTest : public testing::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    eng::Input::reset();
    eng::Screen::setResolution(1920, 1080);  // one canvas unit per pixel
    openMenu();
    settle();  // rows are measured at the screen's own size, not while it grows in
  }
  void TearDown() override {
    eng::Input::reset();
    MenuSceneTest::TearDown();
  }
  void frame(const std::function<void()>& feed = {}) {
    eng::Input::beginFrame();
    if (feed) feed();
    world().step(kFrame);
  }
  static eng::UiRect rectOf(const eng::SceneObject& o) {
    return o.getComponent<eng::RectTransform>()->pixelRect();
  }
  std::vector<const eng::SceneObject*> rows() {
    std::vector<const eng::SceneObject*> out;
    const auto* list = world().findComponent<UI_StageRankingUI>();
    if (!list) return out;
    for (const auto& r : list->itemUIs)
      if (r && r->sceneObject().activeInHierarchy()) out.push_back(&r->sceneObject());
    return out;
  }
  // Rows one under another, 4 apart, each of its own 60 height.
  void expectStacked(const std::vector<const eng::SceneObject*>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const eng::UiRect r = rectOf(*list[i]);
      EXPECT_FLOAT_EQ(r.height, 60) << "row " << i;
      if (i > 0) {
        EXPECT_NEAR(rectOf(*list[i - 1]).y - r.yMax(), 4, 0.01) << "rows " << i - 1 << " and " << i;
      }
    }
  }
};

TEST_F(ScrollViewsTest, RankingRowsLieOneUnderAnotherInsideTheirFrameAndScroll) {
  eng::SceneObject* frameObj = find(kRanking);
  ASSERT_TRUE(frameObj && frameObj->activeInHierarchy());
  const eng::UiRect frameRect = rectOf(*frameObj);
  EXPECT_GE(frameRect.y, 160) << "above the tab bar";
  EXPECT_LE(frameRect.yMax(), 1080 - 140) << "below the top bar";

  auto list = rows();
  ASSERT_EQ(list.size(), 50u);
  expectStacked(list);
  EXPECT_FLOAT_EQ(rectOf(*list[0]).yMax(), frameRect.yMax() - 20);
  int shown = 0;
  for (const auto* row : list) shown += eng::visiblePixelRect(*row).height > 0;
  EXPECT_EQ(shown, 12) << "a 740 frame shows rows 1 to 12 (the last one in part)";
  EXPECT_EQ(eng::visiblePixelRect(*list[20]).height, 0);

  // A press on row 12, below the frame on the tab bar, does not reach the row.
  const eng::UiRect hidden = rectOf(*list[11]);
  ASSERT_LT(hidden.center().y, frameRect.y);
  for (const eng::SceneObject* o = eng::raycastUi(hidden.center()); o; o = o->parent())
    EXPECT_NE(o, list[11]) << "hit " << eng::raycastUi(hidden.center())->path();

  // Dragging the list up by 400 pixels brings later rows in; the rows stay stacked.
  const glm::vec2 at = rectOf(*list[3]).center();
  frame([&] { eng::Input::injectPress(at.x, at.y); });
  for (int step = 1; step <= 8; ++step) frame([&] { eng::Input::injectMove(at.x, at.y + 50.0f * step); });
  frame([&] { eng::Input::injectRelease(at.x, at.y + 400); });
  for (int i = 0; i < 40; ++i) frame();
  const float moved = rectOf(*list[0]).yMax() - (frameRect.yMax() - 20);
  EXPECT_GT(moved, 100) << "the list follows the finger";
  expectStacked(list);
  EXPECT_EQ(eng::visiblePixelRect(*list[0]).height < 60, true)
      << "the first row left the frame, at least in part";

  // However far it is flung, the last row stops inside the frame.
  auto* panel = frameObj->getComponent<GUI_DragPanel>();
  ASSERT_TRUE(panel);
  for (int fling = 0; fling < 6; ++fling) {
    frame([&] { eng::Input::injectPress(at.x, at.y); });
    for (int step = 1; step <= 4; ++step) frame([&] { eng::Input::injectMove(at.x, at.y + 150.0f * step); });
    frame([&] { eng::Input::injectRelease(at.x, at.y + 600); });
    for (int i = 0; i < 40; ++i) frame();
  }
  EXPECT_GE(rectOf(*list.back()).y, frameRect.y);
  EXPECT_GT(eng::visiblePixelRect(*list.back()).height, 0) << "the last row can be reached";
  expectStacked(list);
}

TEST_F(ScrollViewsTest, RankingFrameStaysOnScreenBesideTheStageOnEveryShape) {
  for (int width : {1440, 1920, 2400}) {  // 4:3, 16:9 and 20:9 at 1080 high
    eng::Screen::setResolution(width, 1080);
    for (int i = 0; i < 2; ++i) frame();
    const eng::UiRect ranking = rectOf(*find(kRanking));
    EXPECT_GE(ranking.x, 0) << width;
    EXPECT_LE(ranking.xMax(), static_cast<float>(width)) << width;
    for (const char* beside : {"/Canvas/Screens/Battle/Stage", "/Canvas/Screens/Battle/BattleButton"})
      EXPECT_LE(rectOf(*find(beside)).xMax(), ranking.x) << width << ": " << beside;
  }
}

TEST_F(ScrollViewsTest, CarouselAndArsenalListClipToTheirFrames) {
  UI_ButtonTabGroup::m_currentButtonID = UI_ButtonTab::UIType::GameLevel;
  openMenu();
  for (int i = 0; i < 3; ++i) frame();
  int tiles = 0, outside = 0;
  for (const char* path :
       {"/Canvas/Screens/GameLevelList/Carousel", "/Canvas/Screens/Arsenal/List", kRanking}) {
    eng::SceneObject* o = find(path);
    ASSERT_TRUE(o) << path;
    const auto* mask = o->getComponent<eng::RectMask>();
    ASSERT_TRUE(mask) << path;
    EXPECT_TRUE(mask->enabled()) << path;
  }
  // The second group of levels waits to the right of the carousel's frame, out of sight.
  eng::SceneObject* carousel = find("/Canvas/Screens/GameLevelList/Carousel");
  eng::SceneObject* groups = find("/Canvas/Screens/GameLevelList/Carousel/Groups");
  ASSERT_TRUE(carousel && groups);
  const eng::UiRect frameRect = rectOf(*carousel);
  for (const auto& group : groups->children())
    for (const auto& tile : group->children()) {
      if (!tile->activeInHierarchy() || !tile->getComponent<eng::RectTransform>()) continue;
      ++tiles;
      const eng::UiRect r = rectOf(*tile), seen = eng::visiblePixelRect(*tile);
      if (r.x >= frameRect.xMax()) {
        ++outside;
        EXPECT_EQ(seen.width, 0) << tile->path();
      }
      if (seen.width > 0) {
        EXPECT_LE(seen.xMax(), frameRect.xMax() + 0.5f) << tile->path();
      }
    }
  EXPECT_GT(tiles, 0);
  EXPECT_GT(outside, 0) << "a group beyond the frame";
}

}  // namespace
}  // namespace farshot
