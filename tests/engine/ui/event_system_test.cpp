/*
 * Feeds presses, moves and releases into a UI scene and checks which object the pointer hits and
 * which events it gets. Recorder components add lines such as "A.click" to one shared journal,
 * while other checks ask the raycast directly. Tests compare the whole journal, so a surplus or
 * misordered event fails as surely as a missing one. Positions are screen pixels, which equal
 * canvas units here.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_raycast.h"
#include "pointer_recorder.h"
#include "ui_fixture.h"

using eng::EventSystem;
using uitest::ClickRecorder;
using uitest::Place;
using uitest::pointerJournal;
using uitest::PointerRecorder;
using Lines = std::vector<std::string>;

namespace {

class EventSystemTest : public uitest::UiFixture {
 protected:
  // The journal is shared between tests, so lines left by an earlier one must go first.
  EventSystemTest() { pointerJournal().clear(); }

  // An image at a pixel rectangle (the canvas is one unit per pixel at 1920 x 1080).
  eng::SceneObject& box(eng::SceneObject& parent, const std::string& name, float x, float y, float w,
                        float h) {
    // Zero anchors and pivot put the box's lower left corner at x, y from the parent's lower left
    // corner, so a nested box is placed relative to its parent.
    eng::SceneObject& o = ui(parent, name, {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}});
    o.addComponent<eng::Image>();
    return o;
  }
  eng::SceneObject* hit(float x, float y) { return eng::raycastUi({x, y}); }

  eng::SceneObject& es = makeEventSystem();
  eng::SceneObject& canvas = makeCanvas();
};

TEST_F(EventSystemTest, TopMostTargetTakesThePointer) {
  eng::SceneObject& back = box(canvas, "Back", 0, 0, 400, 400);
  eng::SceneObject& front = box(canvas, "Front", 100, 100, 200, 200);  // later sibling: on top
  eng::SceneObject& child = box(back, "Child", 300, 300, 50, 50);      // child of Back: above Back
  eng::SceneObject& overlay = makeCanvas("Overlay", true, 5);          // higher sorting order
  eng::SceneObject& badge = box(overlay, "Badge", 150, 150, 20, 20);
  eng::SceneObject& under = makeCanvas("Under", true, -5);
  box(under, "Floor", 0, 0, 1920, 1080);
  // At 290,290 Back and Front overlap and Front wins as the later sibling; Child starts at 300. At
  // 320,320 Front has ended, so Child wins over its parent. At 155,155 Badge wins through its
  // canvas's sorting order of 5, and at 1000,1000 just the floor of the canvas at -5 is left.
  struct Case {
    glm::vec2 at;
    eng::SceneObject* expected;
  } cases[] = {{{50, 50}, &back},    {{150, 120}, &front}, {{155, 155}, &badge},
               {{320, 320}, &child}, {{290, 290}, &front}, {{1000, 1000}, under.child(0)}};
  for (const auto& c : cases) EXPECT_EQ(hit(c.at.x, c.at.y), c.expected) << c.at.x << "," << c.at.y;
  (void)back;
}

TEST_F(EventSystemTest, PointerOverUiFollowsRaycastTargetsActivityAndGroups) {
  eng::SceneObject& panel = box(canvas, "Panel", 0, 0, 400, 400);
  eng::SceneObject& label = box(canvas, "Label", 500, 0, 100, 100);
  eng::SceneObject& hidden = box(canvas, "Hidden", 700, 0, 100, 100);
  eng::SceneObject& group = ui(canvas, "Group", {{0, 0}, {0, 0}, {0, 0}, {900, 0}, {100, 100}});
  eng::SceneObject& grouped = box(group, "Grouped", 0, 0, 100, 100);
  label.getComponent<eng::Image>()->raycastTarget(false);
  hidden.setActive(false);
  auto& cg = group.addComponent<eng::CanvasGroup>();
  cg.blocksRaycasts(false);
  frame();
  struct Case {
    glm::vec2 at;
    bool over;
    const char* why;
  } cases[] = {{{10, 10}, true, "panel"},
               {{550, 50}, false, "raycastTarget off"},
               {{750, 50}, false, "inactive"},
               {{950, 50}, false, "group does not block"},
               {{1500, 900}, false, "empty screen"}};
  for (const auto& c : cases) EXPECT_EQ(EventSystem::isPointerOverUI(c.at), c.over) << c.why;

  // The pointer's own position is what the game asks about.
  move(10, 10);
  // Without an argument the question is about the pointer's current position, here the one set by
  // the move before it.
  EXPECT_TRUE(EventSystem::isPointerOverUI());
  move(1500, 900);
  EXPECT_FALSE(EventSystem::isPointerOverUI());

  cg.blocksRaycasts(true);
  // Asked straight after the change with no frame in between, so the raycast has to go by the
  // group's current setting.
  EXPECT_EQ(hit(950, 50), &grouped);
  grouped.getComponent<eng::Image>()->enabled(false);
  EXPECT_EQ(hit(950, 50), nullptr);
  // A target with raycastTarget off lets the pointer through to what is below it.
  box(panel, "Glass", 0, 0, 50, 50).getComponent<eng::Image>()->raycastTarget(false);
  EXPECT_EQ(hit(10, 10), &panel);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
  eng::SceneObject& a = box(canvas, "A", 0, 0, 100, 100);
  eng::SceneObject& b = box(canvas, "B", 200, 0, 100, 100);
  a.addComponent<ClickRecorder>();
  b.addComponent<ClickRecorder>();
  // Has no click handler of its own. A press at 20,20 hits this label and a release at 80,80 hits
  // A, yet it counts as a click because A handles both.
  eng::SceneObject& label = box(a, "Label", 10, 10, 30, 30);  // a child graphic of A
  (void)label;

  press(50, 50);
  release(250, 50);  // let go over B
  EXPECT_TRUE(pointerJournal().empty());

  press(50, 50);
  move(250, 50);
  move(60, 60);
  release(60, 60);  // wandered off and came back
  press(20, 20);    // on A's label: the click goes up to A
  release(80, 80);  // and is released on A itself
  press(250, 50);
  release(1000, 1000);  // released over nothing
  // Both events are injected in one frame; the press must not be lost because the button is
  // already up again when the frame ends.
  frame([] {
    eng::Input::injectPress(250, 50);
    eng::Input::injectRelease(250, 50);
  });  // a tap shorter than a frame
  // Five presses and one tap give three clicks: the gesture that wandered and came back, the one
  // begun on the label, and the tap. Letting go over B or over nothing adds no line.
  EXPECT_EQ(pointerJournal(), (Lines{"A.click", "A.click", "B.click"}));
}

TEST_F(EventSystemTest, DragEventsComeInOrderWithPixelPositions) {
  eng::SceneObject& pad = box(canvas, "Pad", 0, 0, 400, 400);
  pad.addComponent<PointerRecorder>().withPositions = true;
  press(100, 100);
  move(105, 100);  // under the 10-pixel threshold: no drag yet
  move(120, 100);
  move(150, 130);
  frame();         // no movement: no drag event
  move(600, 130);  // drags go on outside the pad
  release(610, 140);
  // The move to 120 is 20 pixels from the press, so it brings begin and the first drag at the same
  // place. The release also moves the pointer, to 610,140, so a last drag comes before up and end.
  EXPECT_EQ(pointerJournal(),
            (Lines{"Pad.down@100,100", "Pad.begin@120,100", "Pad.drag@120,100", "Pad.drag@150,130",
                   "Pad.drag@600,130", "Pad.drag@610,140", "Pad.up@610,140", "Pad.end@610,140"}));
  EXPECT_EQ(es.getComponent<EventSystem>()->pressObject(), nullptr);
}

TEST_F(EventSystemTest, DraggingAListDoesNotClickTheButtonUnderTheFinger) {
  eng::SceneObject& list = box(canvas, "List", 0, 0, 400, 400);
  list.addComponent<PointerRecorder>();
  eng::SceneObject& item = box(list, "Item", 50, 50, 100, 100);
  item.addComponent<ClickRecorder>();
  press(100, 100);
  move(100, 160);
  // The pointer went 60 pixels up, which started a drag on the list. Item spans 50 to 150, so this
  // release is over it again, and still no click may follow.
  release(100, 120);  // back over the item, but the list took the gesture
  press(100, 100);
  release(100, 100);
  // The second gesture does not move, so it ends in a click. The list gets down and up both times,
  // because Item has a click handler but none for presses.
  EXPECT_EQ(pointerJournal(), (Lines{"List.down", "List.begin", "List.drag", "List.drag", "List.up",
                                     "List.end", "List.down", "List.up", "Item.click"}));
}

TEST_F(EventSystemTest, DisabledHandlersAreSkippedAndDestroyedTargetsAreSafe) {
  eng::SceneObject& parent = box(canvas, "Parent", 0, 0, 400, 400);
  parent.addComponent<ClickRecorder>();
  eng::SceneObject& child = box(parent, "Child", 0, 0, 100, 100);
  auto& childClicks = child.addComponent<ClickRecorder>();
  // With the child's recorder off, the click has to go on up to the parent instead of stopping at
  // the child.
  childClicks.enabled(false);
  press(50, 50);
  release(50, 50);
  EXPECT_EQ(pointerJournal(), (Lines{"Parent.click"}));

  // The pressed object goes away before the release: nothing is sent to it, nothing breaks.
  pointerJournal().clear();
  eng::SceneObject& doomed = box(canvas, "Doomed", 500, 0, 100, 100);
  doomed.addComponent<PointerRecorder>();
  press(550, 50);
  move(590, 50);
  // The 40-pixel move has already started a drag, so the object disappears while it is both
  // pressed and dragged. The journal must end at that drag, with no up or end.
  world.destroy(doomed);
  frame();
  release(590, 50);
  EXPECT_EQ(pointerJournal(), (Lines{"Doomed.down", "Doomed.begin", "Doomed.drag"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
  eng::SceneObject& o = box(canvas, "Button", 0, 0, 200, 80);
  auto& button = o.addComponent<eng::Button>();
  // The tint checks below read this image, so it has to be the graphic the button colours.
  button.targetGraphic(o.getComponent<eng::Image>());
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  press(50, 50);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(o.getComponent<eng::Image>()->tint(), button.colors().pressedColor);
  release(50, 50);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(o.getComponent<eng::Image>()->tint(), button.colors().normalColor);

  button.interactable(false);
  press(50, 50);
  release(50, 50);
  EXPECT_EQ(o.getComponent<eng::Image>()->tint(), button.colors().disabledColor);
  button.interactable(true);
  auto& group = canvas.addComponent<eng::CanvasGroup>();
  // The button's own flag is on again here; a group on an ancestor must disable it, and tint it,
  // just the same.
  group.interactable(false);
  press(50, 50);
  release(50, 50);
  EXPECT_EQ(o.getComponent<eng::Image>()->tint(), button.colors().disabledColor);
  group.interactable(true);
  press(50, 50);
  release(50, 50);
  // Four gestures, two clicks: the first and the last. The two made while disabled, by the
  // button's flag and by the group, must not have counted.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
