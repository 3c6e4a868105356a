/*
 * Drives sliders, buttons, toggles and dropdowns the way a user would. Tests build a widget from
 * plain objects, wire its parts by hand, send presses, moves and releases in pixels, and compare
 * the value, the look and the events heard. A pointer call runs a whole frame, so its effect can
 * be checked right after it. The fixture's canvas and event system are shared by all helpers
 * within a test and built anew for the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

using uitest::Place;

namespace {

class WidgetsTest : public uitest::UiFixture {
 protected:
  eng::SceneObject& box(eng::SceneObject& parent, const std::string& name, float x, float y, float w,
                        float h) {
    // Anchors and pivot at zero make x and y the box's lower left corner, measured from the
    // parent's lower left corner, so pointer positions can be worked out from the numbers in a
    // test.
    eng::SceneObject& o = ui(parent, name, {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}});
    o.addComponent<eng::Image>();
    return o;
  }
  void tap(glm::vec2 at) {
    press(at.x, at.y);
    release(at.x, at.y);
  }
  glm::vec2 centreOf(eng::SceneObject& o) { return rt(o).pixelRect().center(); }

  // These initialisers run after the base constructor, so the world and the screen size are ready
  // when both objects are made.
  eng::SceneObject& es = makeEventSystem();
  eng::SceneObject& canvas = makeCanvas();
};

TEST_F(WidgetsTest, SliderDragSetsTheValueUnderThePointerClampedAndRounded) {
  // 400 x 40 at (100, 100); the fill and the handle move inside the slider's own area.
  eng::SceneObject& o = box(canvas, "Volume", 100, 100, 400, 40);
  eng::SceneObject& fill = ui(o, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  fill.addComponent<eng::Image>();
  eng::SceneObject& handle = ui(o, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
  handle.addComponent<eng::Image>();
  auto& slider = o.addComponent<eng::Slider>();
  slider.maxValue(10);
  slider.wholeNumbers(true);
  slider.fillRect(&rt(fill));
  slider.handleRect(&rt(handle));
  std::vector<float> heard;
  slider.onValueChanged.add([&](float v) { heard.push_back(v); });

  press(196, 120);  // 24 % of the way: 2.4 -> 2
  EXPECT_FLOAT_EQ(slider.value(), 2);
  // The slider shows its value through anchors: 2 of 10 is 0.2, so the fill is 80 of 400 wide and
  // the handle's centre sits at 100 + 80 = 180.
  EXPECT_FLOAT_EQ(rt(fill).anchorMax().x, 0.2f);
  EXPECT_NEAR(rt(fill).canvasRect().width, 80, 1e-3f);
  EXPECT_NEAR(rt(handle).canvasRect().center().x, 180, 1e-3f);
  move(250, 120);  // 3.75 -> 4
  move(1900, 20);  // past the end: clamped to the maximum
  // Still the maximum, so no second 10 is heard. The drag holds although the pointer has left the
  // slider's area.
  move(1900, 600);
  release(0, 120);  // before the start: the minimum
  EXPECT_FLOAT_EQ(slider.value(), 0);
  EXPECT_EQ(heard, (std::vector<float>{2, 4, 10, 0}));

  slider.direction(eng::SliderDirection::RightToLeft);
  press(200, 120);  // a quarter from the left is three quarters of a right-to-left slider
  release(200, 120);
  // 0.75 of 10 is 7.5, which rounds to 8. The fill now grows from the right, so it spans 1 - 0.8 =
  // 0.2 to 1.
  EXPECT_FLOAT_EQ(slider.value(), 8);
  EXPECT_FLOAT_EQ(rt(fill).anchorMin().x, 0.2f);
  EXPECT_FLOAT_EQ(rt(fill).anchorMax().x, 1.0f);

  slider.interactable(false);
  press(400, 120);
  release(400, 120);
  EXPECT_FLOAT_EQ(slider.value(), 8) << "a slider that is not interactable ignores the pointer";
  // Code may still set it, clamped, without a drag.
  slider.setValueWithoutNotify(42);
  EXPECT_FLOAT_EQ(slider.value(), 10);
  // Four from the first drag and then the 8; the direction change, the ignored press and the
  // silent set add none.
  EXPECT_EQ(heard.size(), 5u);
}

// A button with a press scale shrinks under the finger and comes back to the scale it had on
// release, when switched off mid-press, and never compounds over repeated presses.
TEST_F(WidgetsTest, APressShrinksTheButtonUntilItEnds) {
  eng::SceneObject& o = box(canvas, "Button", 100, 100, 200, 80);
  auto& button = o.addComponent<eng::Button>();
  button.pressScale(0.9f);
  // A starting scale other than 1 shows that the press scale multiplies it (2 x 0.9 = 1.8) and
  // does not replace it.
  o.transform().localScale(glm::vec3(2.0f));
  const glm::vec2 at = centreOf(o);
  // The second round catches drift: a press starting from a leftover 1.8 would give 1.62.
  for (int round = 0; round < 2; ++round) {
    press(at.x, at.y);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.8f);
    EXPECT_TRUE(button.isPressed());
    release(at.x, at.y);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
  }
  press(at.x, at.y);
  button.enabled(false);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
  button.enabled(true);
  // Disabling already ended the press, so this late release must leave the scale alone.
  release(at.x, at.y);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
  // Without a press scale (the toolkit's default) nothing moves.
  button.pressScale(1);
  press(at.x, at.y);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
}

TEST_F(WidgetsTest, SliderFromSceneDataIsBroughtIntoRangeWithoutNotifying) {
  eng::SceneObject& o = canvas.createChild("Loading");
  // The object is switched off before it gets any component, which is why it is made with
  // createChild and not with ui.
  o.setActive(false);
  o.addComponent<eng::RectTransform>();
  auto& slider = o.addComponent<eng::Slider>();
  // What a scene file does: fields first, then the object comes alive.
  slider.setValueWithoutNotify(0.5f);
  int heard = 0;
  slider.onValueChanged.add([&](float) { ++heard; });
  o.setActive(true);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(heard, 0);
}

TEST_F(WidgetsTest, ToggleFlipsAndShowsItsMarkAndGroupsStayExclusive) {
  eng::SceneObject& groupObject = ui(canvas, "Group", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 100}});
  auto& group = groupObject.addComponent<eng::ToggleGroup>();
  std::vector<std::string> heard;
  auto makeToggle = [&](const char* name, float x, bool on) -> eng::Toggle& {
    eng::SceneObject& o = box(groupObject, name, x, 0, 100, 100);
    eng::SceneObject& mark = box(o, "Mark", 25, 25, 50, 50);
    // The mark lies over the middle of the box, just where the tests tap, so it must let the
    // pointer through to the toggle.
    mark.getComponent<eng::Image>()->raycastTarget(false);
    auto& t = o.addComponent<eng::Toggle>();
    // Set silently and before the handler is added, so building a toggle leaves no entry in heard.
    t.setIsOnWithoutNotify(on);
    t.graphic(mark.getComponent<eng::Image>());
    t.onValueChanged.add([&heard, name](bool v) { heard.push_back(std::string(name) + (v ? "+" : "-")); });
    return t;
  };
  eng::Toggle& sound = makeToggle("Sound", 0, true);
  EXPECT_TRUE(sound.graphic()->enabled());
  tap({50, 50});
  EXPECT_FALSE(sound.isOn());
  EXPECT_FALSE(sound.graphic()->enabled());
  tap({50, 50});
  EXPECT_EQ(heard, (std::vector<std::string>{"Sound-", "Sound+"}));

  heard.clear();
  eng::Toggle& a = makeToggle("A", 200, true);
  eng::Toggle& b = makeToggle("B", 400, false);
  a.group(&group);
  b.group(&group);
  EXPECT_FALSE(sound.isOn() && a.isOn() && b.isOn());
  tap({450, 50});  // B on moves the group's choice off A
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  tap({450, 50});  // the chosen one stays on
  EXPECT_TRUE(b.isOn());
  group.allowSwitchOff(true);
  // The same tap that changed nothing before now clears the choice and leaves the group with none
  // on.
  tap({450, 50});
  EXPECT_FALSE(b.isOn());
  // The group turns the old choice off before the new one reports itself on.
  EXPECT_EQ(heard, (std::vector<std::string>{"A-", "B+", "B-"}));
}

TEST_F(WidgetsTest, DropdownListsItsOptionsAndChoosingOneClosesIt) {
  eng::SceneObject& o = box(canvas, "Dropdown", 500, 500, 300, 50);
  eng::SceneObject& caption = ui(o, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto& captionText = caption.addComponent<eng::Text>();
  captionText.raycastTarget(false);
  // Anchored along the dropdown's lower edge with its pivot at the top, so the 120 high list hangs
  // below the box.
  eng::SceneObject& tpl = ui(o, "Template", {{0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 120}});
  tpl.addComponent<eng::Image>();
  eng::SceneObject& item = ui(tpl, "Item", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}});
  item.addComponent<eng::Image>();
  item.addComponent<eng::Toggle>();
  eng::SceneObject& itemLabel = ui(item, "Item Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto& itemText = itemLabel.addComponent<eng::Text>();
  itemText.raycastTarget(false);
  tpl.setActive(false);

  auto& dd = o.addComponent<eng::Dropdown>();
  dd.captionText(&captionText);
  dd.listTemplate(&rt(tpl));
  dd.itemText(&itemText);
  std::vector<int> heard;
  dd.onValueChanged.add([&](int v) { heard.push_back(v); });
  dd.options({"Touch", "Button"});
  dd.value(1);
  EXPECT_EQ(captionText.text(), "Button");
  // Two options allow 0 and 1, so 7 becomes 1. That is the value already held, so heard gets no
  // second 1.
  dd.value(7);  // kept inside the list
  EXPECT_EQ(dd.value(), 1);

  tap(centreOf(o));
  ASSERT_TRUE(dd.isExpanded());
  // The pattern row stays in the opened list but inactive; the rows for the options are its
  // siblings, named by index and text.
  eng::SceneObject* content = dd.list()->find("Item")->parent();
  eng::SceneObject* touch = content->find("Item 0: Touch");
  eng::SceneObject* button = content->find("Item 1: Button");
  ASSERT_TRUE(touch && button);
  EXPECT_EQ(touch->getComponentInChildren<eng::Text>()->text(), "Touch");
  EXPECT_FALSE(touch->getComponent<eng::Toggle>()->isOn());
  EXPECT_TRUE(button->getComponent<eng::Toggle>()->isOn());
  EXPECT_FALSE(dd.list()->find("Item")->activeSelf());
  // With y counted upwards the first option has the larger y, by the 40 of the item's height.
  EXPECT_NEAR(rt(*touch).pixelRect().y - rt(*button).pixelRect().y, 40, 1e-3f) << "one row below the other";

  tap(centreOf(*touch));
  EXPECT_FALSE(dd.isExpanded());
  EXPECT_EQ(dd.value(), 0);
  EXPECT_EQ(captionText.text(), "Touch");
  EXPECT_EQ(heard, (std::vector<int>{1, 0}));
  EXPECT_EQ(o.find("Dropdown List"), nullptr) << "the list is gone at the end of the frame";
  EXPECT_TRUE(tpl.activeSelf() == false);
}

TEST_F(WidgetsTest, DropdownWithoutTemplateSaysSoOnceAndStaysClosed) {
  eng::LogCapture log;
  eng::SceneObject& o = box(canvas, "Dropdown", 0, 0, 300, 50);
  auto& dd = o.addComponent<eng::Dropdown>();
  dd.options({"One"});
  // Both taps land inside the 300 x 50 box; the second shows that the error is not logged again.
  tap({10, 10});
  tap({10, 10});
  EXPECT_FALSE(dd.isExpanded());
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.containsError("no listTemplate"));
}

}  // namespace
