// The drag-driven panels: the inertial vertical drag panel and the centring carousel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "kit/gui_fixture.h"
#include "kit/layout/gui_drag_panel.h"
#include "kit/layout/gui_scroll_child_center.h"
#include "kit/layout/ui_game_level_list_ui_slots.h"

namespace {

using farshot::GUI_DragPanel;
using farshot::GUI_ScrollChildCenter;
using farshot::UI_GameLevelListUI_Slots;

// Only the position is filled in; the handlers called directly in these tests are driven by that
// alone.
eng::PointerEventData at(float x, float y) {
  eng::PointerEventData e;
  e.position = {x, y};
  return e;
}

float localX(const eng::RectTransform& r) {
  r.sync();
  return r.transform().localPosition().x;
}

// A carousel of five level groups, cells 100 wide: child i is centred at x = -50 - 100 i.
class CarouselTest : public kittest::GuiFixture {
 protected:
  // The unlocked group is static and decides where a new carousel starts, so a value left by one
  // test would move the start of the next.
  CarouselTest() { UI_GameLevelListUI_Slots::unlockGroupID = 0; }
  ~CarouselTest() override { UI_GameLevelListUI_Slots::unlockGroupID = 0; }

  GUI_ScrollChildCenter& makeCarousel(int children, int unlockGroupID = 0) {
    UI_GameLevelListUI_Slots::unlockGroupID = unlockGroupID;
    eng::SceneObject& view = box(canvas, "Groups", 760, 340, 400, 400);
    view.addComponent<eng::Image>();  // takes the pointer
    // The content is anchored to the middle of the view by its left edge. The centre of child i
    // lies 50 + 100 i to the right of that edge, so the content must stand at minus that: -250 for
    // child 2.
    eng::SceneObject& content =
        ui(view, "Content", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {500, 300}});
    auto& grid = content.addComponent<eng::GridLayoutGroup>();
    grid.cellSize({100, 300});
    // A single row keeps the children side by side along x, the only axis the carousel moves on.
    grid.constraint(eng::GridLayoutGroup::Constraint::FixedRowCount);
    grid.constraintCount(1);
    // The children ignore the pointer, so that it reaches the view, which handles the drag.
    for (int i = 0; i < children; ++i)
      ui(content, "Group" + std::to_string(i)).addComponent<eng::Image>().raycastTarget(false);
    GUI_ScrollChildCenter& c = view.addComponent<GUI_ScrollChildCenter>();
    // Set before the view is activated, because the first frame already reads the children from
    // it.
    c.content = &rt(content);
    view.setActive(true);
    frame();  // first frame: the children are collected and the start group centred
    return c;
  }
  // Frames until the glide has (nearly) landed.
  void settle() {
    // Each frame leaves 55/60 of the distance, so after 240 frames less than a millionth of it
    // remains, far inside the 0.01 that the tests allow.
    for (int i = 0; i < 240; ++i) frame();
  }
};

TEST_F(CarouselTest, TargetPositionsAreClampedToTheChildren) {
  GUI_ScrollChildCenter& c = makeCarousel(5);
  struct Case {
    // Indices below 0 give the first child's place and those above 4 the last one's, -50 - 400 =
    // -450.
    int index;
    float x;
  } cases[] = {{-3, -50}, {0, -50}, {1, -150}, {2, -250}, {4, -450}, {5, -450}, {40, -450}};
  for (const Case& k : cases) EXPECT_EQ(c.GetTargetPosition(k.index), glm::vec3(k.x, 0, 0)) << k.index;

  GUI_ScrollChildCenter& none = makeCarousel(0);
  // With no children the answer is still the place a first child would have.
  EXPECT_EQ(none.GetTargetPosition(3), glm::vec3(-50, 0, 0));
}

TEST_F(CarouselTest, SetCenterPutsTheChildInTheMiddleAtOnceAndIgnoresIndicesPastTheEnd) {
  GUI_ScrollChildCenter& c = makeCarousel(5);
  // The order of the rows matters. An index past the end changes nothing, so rows 5 and 9 expect
  // the -450 that row 4 left behind.
  struct Case {
    int index;
    float x;
  } cases[] = {{2, -250}, {4, -450}, {5, -450}, {9, -450}, {0, -50}, {-1, -50}, {3, -350}};
  for (const Case& k : cases) {
    c.SetCenter(k.index);
    EXPECT_FLOAT_EQ(localX(*c.content), k.x) << k.index;
    EXPECT_FLOAT_EQ(c.targetPosition.x, k.x) << k.index;
  }
}

TEST_F(CarouselTest, StartsCentredOnTheMenusHighestUnlockedGroup) {
  struct Case {
    int unlockGroupID;
    float target;
  } cases[] = {{0, -50}, {3, -350}, {4, -450}, {7, 0}};  // past the groups: no centring, the resting target
  for (const Case& k : cases) {
    GUI_ScrollChildCenter& c = makeCarousel(5, k.unlockGroupID);
    EXPECT_FLOAT_EQ(c.targetPosition.x, k.target) << k.unlockGroupID;
    // For group 7 nothing is centred, so only the target is checked and not where the content
    // stands.
    if (k.unlockGroupID < 5) {
      EXPECT_FLOAT_EQ(localX(*c.content), k.target) << "at once";
    }
    world.destroyNow(c.sceneObject());
  }
}

// Which child a release glides to, from where the content is and the drag's last step.
TEST_F(CarouselTest, AReleaseGlidesToTheChildItsLastStepChooses) {
  // A last step of 10 pixels or more is fast and goes on to the next child in the direction of the
  // drag; a shorter one goes back. At -275 the content is between child 2 at -250 and child 3 at
  // -350, so a fast step left picks -350, while a slow one at -262 returns to -250. Past either
  // end the outermost child is taken.
  struct Case {
    float releaseX, lastStep, target;
    const char* why;
  } cases[] = {
      {-275, -30, -350, "fast leftward: on to the next child"},
      {-262, -5, -250, "slow leftward: back to the child it came from"},
      {-225, 30, -150, "fast rightward"},
      {-238, 5, -250, "slow rightward: back"},
      {-255, -10, -350, "10 pixels is fast"},
      {-245, 10, -150, "10 pixels is fast either way"},
      {-300, 0, -250, "no last step counts as slow"},
      {-470, -30, -450, "past the last child: the last child"},
      {20, 30, -50, "before the first child: the first child"},
  };
  GUI_ScrollChildCenter& c = makeCarousel(5, 2);
  const float dt = eng::Time::deltaTime();
  for (const Case& k : cases) {
    c.OnBeginDrag(at(1000, 500));
    // Put the content where the last step will leave it.
    c.content->transform().localPosition({k.releaseX - k.lastStep * 40 * dt, 0, 0});
    // OnDrag moves the content by 40 x dt for each pixel. At 60 frames a second a step of -30
    // moves it by -20, so for a release at -275 it was placed at -255.
    c.OnDrag(at(1000 + k.lastStep, 500));
    // Asserted because the choice of child depends on this place; if it were off, the checks after
    // it would mean nothing.
    ASSERT_NEAR(localX(*c.content), k.releaseX, 1e-3f) << k.why;
    c.OnEndDrag(at(1000 + k.lastStep, 500));
    EXPECT_FALSE(c.isDraging);
    EXPECT_FLOAT_EQ(c.targetPosition.x, k.target) << k.why;
    settle();
    EXPECT_NEAR(localX(*c.content), k.target, 0.01f) << k.why;
  }
}

TEST_F(CarouselTest, TheGlideIsExponentialAndWaitsWhileDragging) {
  GUI_ScrollChildCenter& c = makeCarousel(5, 1);
  c.OnBeginDrag(at(1000, 500));
  c.content->transform().localPosition({-190, 0, 0});
  frame();
  EXPECT_FLOAT_EQ(localX(*c.content), -190) << "no glide while the finger is down";
  c.OnEndDrag(at(1000, 500));  // no last step: back to child 1 at -150
  ASSERT_FLOAT_EQ(c.targetPosition.x, -150);
  frame();
  // Each frame covers 5 x dt = 5/60 of what is left: 40 x 5/60 = 3.33, so the content reaches
  // -186.67.
  EXPECT_NEAR(localX(*c.content), -190 + 40 * (5.0f / 60.0f), 1e-3f);
  frame();
  // The second frame takes its share of the remainder, not of the first 40. After two frames
  // (55/60) squared, about 0.84, is left, which puts the content near -183.61.
  EXPECT_NEAR(localX(*c.content), -190 + 40 * (1 - std::pow(1 - 5.0f / 60.0f, 2.0f)), 1e-3f);
}

// The toolkit's drag events, from a real pointer: a fast swipe left moves one group on.
TEST_F(CarouselTest, APointerSwipeMovesOnOneGroup) {
  // Pointer events reach the view only through an event system, which the tests that call the
  // handlers directly do without.
  makeEventSystem();
  GUI_ScrollChildCenter& c = makeCarousel(5, 1);
  ASSERT_FLOAT_EQ(localX(*c.content), -150);
  press(960, 540);
  move(940, 540);  // past the drag threshold: the drag begins
  move(900, 540);
  move(860, 540);
  release(830, 540);  // last step -30
  // The whole swipe is 130 pixels and moves the content by at most 130 x 40/60, about 87. It is
  // therefore let go between child 1 at -150 and child 2 at -250, and the fast last step picks
  // child 2.
  EXPECT_FLOAT_EQ(c.targetPosition.x, -250);
  EXPECT_EQ(c.currentMoveSpeed, -30);
  settle();
  EXPECT_EQ(c.CenteredIndex(), 2);
}

class DragPanelTest : public kittest::GuiFixture {
 protected:
  // Despite their names, the two limits bound the content's local y. They are set before the view
  // is activated, so they already hold in the first frame.
  GUI_DragPanel& makePanel(float minZ, float maxZ) {
    eng::SceneObject& view = box(canvas, "List", 0, 0, 400, 800);
    view.addComponent<eng::Image>();
    content = &ui(view, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 2000}});
    GUI_DragPanel& p = view.addComponent<GUI_DragPanel>();
    p.moveContent = content;
    p.SetMaxMin(minZ, maxZ);
    view.setActive(true);
    frame();
    return p;
  }
  glm::vec3 contentPos() const {
    rt(*content).sync();
    return content->transform().localPosition();
  }
  eng::SceneObject* content = nullptr;
};

TEST_F(DragPanelTest, ContentPastALimitIsPutBackExactlyOnItAndStops) {
  // With limits 0 and 900, a y of 950 returns to 900 and one of -40 to 0. The x and z offsets are
  // pushed off as well, to show that they are set back to 0.
  struct Case {
    glm::vec3 pushedTo;
    glm::vec3 putBack;
  } cases[] = {{{12, 950, 3}, {0, 900, 0}}, {{-5, -40, 2}, {0, 0, 0}}};
  for (const Case& k : cases) {
    GUI_DragPanel& p = makePanel(0, 900);
    // Gives the panel leftover speed, so that isMove being false proves the inertia was dropped at
    // the limit.
    p.zMoveSpeed = 25;
    content->transform().localPosition(k.pushedTo);
    frame();
    EXPECT_EQ(contentPos(), k.putBack);
    EXPECT_FALSE(p.isMove());
    world.destroyNow(p.sceneObject());
  }
}

TEST_F(DragPanelTest, ADragStepCarriesOnWithDecayingInertiaInsideTheLimits) {
  GUI_DragPanel& p = makePanel(0, 900);
  content->transform().localPosition({0, 300, 0});
  int drags = 0;
  p.onDraging.add([&] { ++drags; });
  p.OnBeginDrag(at(200, 400));
  p.OnDrag(at(200, 430));  // finger up 30 pixels
  // The speed is the old pointer place minus the new one, 400 - 430, so a finger moving up gives a
  // negative speed while the content's y grows.
  EXPECT_FLOAT_EQ(p.zMoveSpeed, -30);
  EXPECT_EQ(p.mousePosition, glm::vec2(200, 430));
  EXPECT_EQ(drags, 1);
  EXPECT_TRUE(p.isMove());
  float last = contentPos().y;
  float lastStep = 0;
  for (int i = 0; i < 20; ++i) {
    frame();
    const float y = contentPos().y;
    EXPECT_GT(y, last) << "the content follows the finger up, frame " << i;
    // Frames 0 to 10 need only move the content upwards; from frame 11 on, each step must also be
    // shorter than the one before.
    if (i > 10) {
      EXPECT_LT(y - last, lastStep) << "and slows down, frame " << i;
    }
    lastStep = y - last;
    last = y;
  }
  EXPECT_EQ(contentPos().x, 0);

  // Near the top limit a move that would cross it is skipped: the content stays inside.
  content->transform().localPosition({0, 899, 0});
  // From the remembered 430 to 600 is a step of 170 pixels, with only 1 unit left below the limit.
  p.OnDrag(at(200, 600));
  for (int i = 0; i < 30; ++i) {
    frame();
    EXPECT_LE(contentPos().y, 900);
  }
}

TEST_F(DragPanelTest, CenterOnBringsAChildToTheOrigin) {
  GUI_DragPanel& p = makePanel(0, 1500);
  eng::SceneObject& item = ui(*content, "Item", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -640}, {400, 100}});
  // The item sits at y = -640 in the content, so the content has to stand at 640 to bring it to
  // the origin. Its earlier x and z are dropped, and 640 is inside the limit of 1500.
  content->transform().localPosition({30, 200, 4});
  p.CenterOn(item);
  EXPECT_EQ(contentPos(), glm::vec3(0, 640, 0));
}

}  // namespace
