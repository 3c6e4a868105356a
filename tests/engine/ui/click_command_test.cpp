/*
 * Runs one-step click scripts against a small canvas and checks that a click lands just where a
 * player could have made one. The fixture builds a panel with a button that counts its clicks.
 * Each test passes a scene path to run() and then looks at the counter, the log or the widget. The
 * refusal cases share one scene, so each change has to be undone before the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {

class ClickCommandTest : public uitest::UiFixture {
 protected:
  // canvas, button and clicks have their initialisers below, and those run before this body, so
  // the canvas already exists here.
  ClickCommandTest() {
    eng::SceneObject& panel = ui(canvas, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    eng::SceneObject& o = ui(panel, "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}});
    o.addComponent<eng::Image>();
    button = &o.addComponent<eng::Button>();
    button->onClick.add([this] { ++clicks; });
  }

  // Runs one "click" step in the input phase of a frame, as a script file would.
  bool run(const std::string& path) {
    // A new runner each time, so failures() counts this one step.
    eng::ScriptRunner runner;
    std::string error;
    // The path is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    const std::string text = R"([{"t": 0, "do": "click", "path": ")" + path + R"("}])";
    EXPECT_TRUE(runner.loadText(text, "test.script.json", error)) << error;
    runner.runDue(0);
    return runner.failures() == 0;
  }

  eng::SceneObject& canvas = makeCanvas();
  eng::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ClickCommandTest, ClicksTheButtonAtThePathLikeAPlayer) {
  // No EventSystem needed, and the button shows the press and lets go of it.
  ASSERT_TRUE(run("/Canvas/Panel/Button"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
}

TEST_F(ClickCommandTest, RefusesWithAReasonWhatAPlayerCouldNotClick) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string path;
    const char* reason;
  } cases[] = {
      {"missing object", [] {}, "/Canvas/Panel/Nope", "no object at /Canvas/Panel/Nope"},
      {"no button", [] {}, "/Canvas/Panel", "no Button at /Canvas/Panel"},
      {"hidden panel", [&] { canvas.find("Panel")->setActive(false); }, "/Canvas/Panel/Button",
       "is not active"},
      {"disabled button", [&] { button->enabled(false); }, "/Canvas/Panel/Button", "is disabled"},
      {"not interactable", [&] { button->interactable(false); }, "/Canvas/Panel/Button", "not interactable"},
      {"group switched off",
       [&] { canvas.find("Panel")->addComponent<eng::CanvasGroup>().interactable(false); },
       "/Canvas/Panel/Button", "not interactable"},
      {"scrolled out of its mask",
       [&] {
         canvas.find("Panel")->addComponent<eng::RectMask>();
         // The button is 80 high and centred, so at 700 it spans 660 to 740 above the middle, past
         // the panel's edge at 540.
         rt(button->sceneObject()).anchoredPosition({0, 700});
       },
       "/Canvas/Panel/Button", "outside the mask"},
  };
  for (const auto& c : cases) {
    c.setUp();
    eng::LogCapture log;
    EXPECT_FALSE(run(c.path)) << c.name;
    EXPECT_EQ(log.errors().size(), 1u) << c.name;
    EXPECT_TRUE(log.containsError(c.reason))
        << c.name << ": " << (log.errors().empty() ? "" : log.errors()[0]);
    EXPECT_EQ(clicks, 0) << c.name;
    // Back to a clickable button for the next case.
    canvas.find("Panel")->setActive(true);
    button->enabled(true);
    button->interactable(true);
    // The group exists only once its case has run, hence the null check.
    if (auto* g = canvas.find("Panel")->getComponent<eng::CanvasGroup>()) g->interactable(true);
    rt(button->sceneObject()).anchoredPosition({0, 0});
  }
  // The mask is still on the panel; with the button back inside it, the click must work again.
  ASSERT_TRUE(run("/Canvas/Panel/Button"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ClickCommandTest, AlsoFlipsOtherClickableWidgets) {
  eng::SceneObject& o = ui(*canvas.find("Panel"), "Sound");
  o.addComponent<eng::Image>();
  auto& toggle = o.addComponent<eng::Toggle>();
  ASSERT_TRUE(run("/Canvas/Panel/Sound"));
  // One click turns it off, so the toggle is expected to start on.
  EXPECT_FALSE(toggle.isOn());
}

}  // namespace
