// The two control schemes (touch: press, drag and release on the screen; buttons: aim,
// fire, zoom control, drag area), the zoom an aim settles on, and the camera shake.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kit/widgets/gui_button.h"
#include "shooter/ui_game_operating_button_ui.h"
#include "shooter/ui_game_operating_ui.h"
#include "shooter_fixture.h"

namespace farshot {
namespace {

using testing::kFrame;

// Adds a UI panel to the shooter scene for tests that need a press to land on the UI.
class ControlsTest : public testing::ShooterTest {
 protected:
  // A canvas with an event system and one button-sized image at the lower right.
  eng::SceneObject& uiPanel() {
    world().createObject("EventSystem").addComponent<eng::EventSystem>();
    eng::SceneObject& canvas = world().createObject("Canvas");
    canvas.layer(5);
    canvas.addComponent<eng::RectTransform>();
    canvas.addComponent<eng::Canvas>();
    eng::SceneObject& panel = canvas.createChild("Panel");
    auto& r = panel.addComponent<eng::RectTransform>();
    // Anchors and pivot at (0, 0) with a size of 300 make the panel cover (0, 0) to (300, 300): a
    // press at (50, 50) is on it, one at (800, 400) is not.
    r.anchors({0, 0}, {0, 0});
    r.pivot({0, 0});
    r.anchoredPosition({0, 0});
    r.sizeDelta({300, 300});
    panel.addComponent<eng::Image>();
    return panel;
  }
};

TEST_F(ControlsTest, TouchAPressOffTheUIAimsAPressOverItDoesNot) {
  uiPanel();
  play();
  frame([] { eng::Input::injectPress(50, 50); });
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "pressed on the panel";
  frame([] { eng::Input::injectRelease(50, 50); });
  frame([] { eng::Input::injectPress(800, 400); });
  EXPECT_EQ(rig().gamingStatus(), S::ToAim) << "pressed on the open screen";
  frame([] { eng::Input::injectRelease(800, 400); });
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "lifting the finger while the scope rises lowers it";
  // A sequence left running could still raise the scope after the finger is gone.
  EXPECT_EQ(rig().runningSequenceCount(), 0u) << "and the reset ends the aiming sequence";
  frame([] { eng::Input::injectPress(800, 400); });
  ASSERT_EQ(rig().gamingStatus(), S::ToAim);
  frame([] { eng::Input::injectMove(50, 50); });
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "sliding onto the UI while the scope rises lowers it";
}

// The drag sets a turning rate, not an angle: the view goes on turning while the finger rests away
// from where it was pressed, and stops on release.
TEST_F(ControlsTest, TouchDragTurnsTheViewAtARateThatGrowsWithTheDistance) {
  play();
  frame([] { eng::Input::injectPress(500, 300); });
  EXPECT_EQ(rig().changeValue, glm::vec3(0));
  // 100 pixels right on a 1024-pixel screen: 100 x 512 / 1024 x 0.5 = 25.
  frame([] { eng::Input::injectMove(600, 300); });
  EXPECT_NEAR(rig().changeValue.x, 25, 1e-4f);
  const float yaw = rig().rotateViewX;
  // A changeValue of 25 turns the view by a tenth of that each second.
  runFor(1.0);
  EXPECT_NEAR(rig().rotateViewX - yaw, 2.5f, 0.05f) << "held still: 2.5 degrees a second";
  EXPECT_NEAR(rig().transform().localEulerAngles().y, rig().rotateViewX, 1e-3f);
  // Up pitches up (negative pitch); the limits hold whatever the drag.
  frame([] { eng::Input::injectMove(600, 5000); });
  // Five seconds of a drag far beyond the screen reach the limit with time to spare. Pitch is held
  // between -30 and 15, and yaw goes no lower than -35.
  runFor(5.0);
  EXPECT_FLOAT_EQ(rig().rotateViewY, -30);
  frame([] { eng::Input::injectMove(-20000, -20000); });
  runFor(5.0);
  EXPECT_FLOAT_EQ(rig().rotateViewX, -35);
  EXPECT_FLOAT_EQ(rig().rotateViewY, 15);
  frame([] { eng::Input::injectRelease(-20000, -20000); });
  const float pitch = rig().rotateViewY;
  runFor(0.5);
  EXPECT_FLOAT_EQ(rig().rotateViewY, pitch) << "released: the view stays";
}

TEST_F(ControlsTest, TouchHoldingAButtonNeverSwingsTheView) {
  uiPanel();
  play();
  // A complete drag comes first, so that a start point or distance left over from it would show as
  // a swing during the press on the panel.
  frame([] { eng::Input::injectPress(800, 400); });
  frame([] { eng::Input::injectMove(900, 400); });
  frame([] { eng::Input::injectRelease(900, 400); });
  const float yaw = rig().rotateViewX;
  frame([] { eng::Input::injectPress(50, 50); });  // the fire button's place
  runFor(0.5);
  EXPECT_FLOAT_EQ(rig().rotateViewX, yaw);
}

// The field of view falls in a straight line from 65 at zoom 0 to 14 at zoom 100, so zoom 50 gives
// 65 - 51 x 0.5 = 39.5. maxZoom is the narrowest field allowed: with 20, the 14 becomes 20. The
// booster goes straight to that limit, even at zoom 0.
TEST_F(ControlsTest, TheAimSettlesOnTheScopesZoomWithinTheLimits) {
  struct Case {
    float zoom, maxZoom;
    bool booster;
    float field;
  };
  for (const Case k : {Case{0, 2, false, 65}, Case{50, 2, false, 39.5f}, Case{100, 2, false, 14},
                       Case{100, 20, false, 20}, Case{0, 20, true, 20}}) {
    // Each case needs a fresh scene, because the scope's zoom is set before play begins.
    newWorld();
    scopeT_->zoom.value = k.zoom;
    play();
    rig().maxZoom = k.maxZoom;
    rig().useMaxZoom(k.booster);
    rig().Aim();
    ASSERT_TRUE(runUntil(S::Aim));
    EXPECT_NEAR(mainCamera().fieldOfView(), k.field, 0.01f) << k.zoom << " " << k.maxZoom << " " << k.booster;
    EXPECT_NEAR(rig().zoomValue, k.field, 0.01f);
  }
  newWorld();
  // Set before play, so that the scene starts on the 4:3 screen.
  eng::Screen::setResolution(1024, 768);
  play();
  rig().Aim();
  ASSERT_TRUE(runUntil(S::Aim));
  EXPECT_NEAR(rig().gunCamera()->fieldOfView(), 10.125f, 0.01f)
      << "on 4:3 the scope fills the screen at 10.125";
}

// Adds the button scheme's controls to the scene. The tests click the buttons and call the drag
// and zoom handlers directly, so no canvas or event system is needed.
class ButtonSchemeTest : public ControlsTest {
 protected:
  void buildScene() override {
    ControlsTest::buildScene();
    eng::SceneObject& hud = world().createObject("Hud");
    operating_ = &hud.addComponent<UI_GameOperatingUI>();
    eng::SceneObject& group = hud.createChild("Buttons");
    operating_->buttonUI = &group;
    buttons_ = &group.addComponent<UI_GameOperating_ButtonUI>();
    buttons_->aimButton = &group.createChild("Aim").addComponent<GUI_Button>();
    // The fire button hangs on the HUD itself, outside the group that is hidden in the touch
    // scheme.
    buttons_->fireButton = &hud.createChild("Fire").addComponent<GUI_Button>();
  }
  // Checks that the button took the press, so an unchanged status afterwards is the rig's answer
  // and not a dead button. The assertion ends only this helper; the calling test runs on.
  void click(GUI_Button* button) { ASSERT_TRUE(button->press()); }
  UI_GameOperatingUI* operating_ = nullptr;
  UI_GameOperating_ButtonUI* buttons_ = nullptr;
};

TEST_F(ButtonSchemeTest, TheGroupShowsOnlyInTheButtonScheme) {
  play(GameOperatingType::Touch);
  EXPECT_FALSE(operating_->buttonUI->activeSelf());
  // The scheme is chosen when play starts, so the second one gets a new world.
  newWorld();
  play(GameOperatingType::Button);
  EXPECT_TRUE(operating_->buttonUI->activeSelf());
}

TEST_F(ButtonSchemeTest, TheAimButtonRaisesAndLowersTheScopeAndTheFireButtonFires) {
  play(GameOperatingType::Button);
  frame([] { eng::Input::injectPress(500, 300); });
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "no touch aiming in the button scheme";
  click(buttons_->aimButton.get());
  EXPECT_EQ(rig().gamingStatus(), S::ToAim);
  click(buttons_->aimButton.get());
  EXPECT_EQ(rig().gamingStatus(), S::ToAim) << "a click while the scope rises does nothing";
  ASSERT_TRUE(runUntil(S::Aim));
  click(buttons_->aimButton.get());
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "lowered";
  click(buttons_->fireButton.get());
  EXPECT_EQ(rig().gamingStatus(), S::Fire) << "fires from any status";
}

TEST_F(ButtonSchemeTest, TheZoomControlAimsNarrowsAndLowers) {
  play(GameOperatingType::Button);
  buttons_->maxZoom(2);
  EXPECT_FALSE(rig().zoomZuvo);
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "2 or below changes nothing";
  // From Wait the value only limits the aim: the wider of 39.5 and 10 is 39.5. The same call
  // during Aim, further down, sets the field to 10 directly.
  buttons_->maxZoom(10);
  EXPECT_EQ(rig().gamingStatus(), S::ToAim) << "raised from Wait";
  ASSERT_TRUE(runUntil(S::Aim));
  EXPECT_NEAR(mainCamera().fieldOfView(), 39.5f, 0.01f) << "no narrower than 10: the scope's own 39.5";
  buttons_->maxZoom(10);
  EXPECT_FLOAT_EQ(mainCamera().fieldOfView(), 10) << "while aiming: at once";
  buttons_->maxZoom(19);
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "19 while aiming lowers the scope";
  EXPECT_TRUE(rig().zoomZuvo);
}

TEST_F(ButtonSchemeTest, ADragStepKeepsAddingEveryFrameWhileTheFingerRests) {
  play(GameOperatingType::Button);
  // At 60 frames a second, the rate the step is defined at.
  const auto frame60 = [this](int n) {
    for (int i = 0; i < n; ++i) frame({}, 1.0 / 60.0);
  };
  eng::PointerEventData e;
  e.position = {100, 100};
  buttons_->OnBeginDrag(e);
  e.position = {140, 100};
  // The only drag event: a step of 40 pixels adds 20 in each frame, so 20 after one frame and 80
  // after four, with no further event.
  buttons_->OnDrag(e);
  frame60(1);
  EXPECT_NEAR(rig().changeValue.x, 20, 1e-4f);
  frame60(3);
  EXPECT_NEAR(rig().changeValue.x, 80, 1e-4f) << "(20, 0, 0) more every frame";
  buttons_->OnEndDrag(e);
  // After the end of the drag the sum must stand still.
  frame60(3);
  EXPECT_NEAR(rig().changeValue.x, 80, 1e-4f);
}

// The same drag on machines of different frame rates turns the view as far: a 60-pixel
// drag released at once, and the same drag held for half a second before the release.
TEST_F(ButtonSchemeTest, TheDragTurnIsTheSameAtEveryFrameRate) {
  struct Move {
    double at;
    float x;
  };
  // 12 pixels every 0.05 s, 60 in all; the times are in seconds, so every frame rate gets the same
  // finger movement.
  const std::vector<Move> drag = {{0.05, 112}, {0.10, 124}, {0.15, 136}, {0.20, 148}, {0.25, 160}};
  // Plays the drag at one frame rate in a fresh world and returns the yaw it ends on. hold is how
  // long the finger rests after the last move before it lifts.
  const auto turn = [&](double fps, double hold) {
    newWorld();
    play(GameOperatingType::Button);
    const double start = eng::Time::time();
    eng::PointerEventData e;
    e.position = {100, 300};
    buttons_->OnBeginDrag(e);
    std::size_t next = 0;
    const double end = 0.25 + hold;
    // The small slack absorbs rounding in the summed frame times, which might otherwise add a
    // frame at some rates.
    while (eng::Time::time() - start < end - 1e-9) {
      frame({}, 1.0 / fps);
      const double now = eng::Time::time() - start;
      bool moved = false;
      // Moves that fall due within the same frame are merged into one event at the latest
      // position.
      while (next < drag.size() && drag[next].at <= now + 1e-9) {
        e.position = {drag[next++].x, 300};
        moved = true;
      }
      if (moved) buttons_->OnDrag(e);
    }
    buttons_->OnEndDrag(e);
    // Lets any turning left after the release play out, so that it counts towards the result.
    frames(3);
    return rig().rotateViewX;
  };
  for (const double hold : {0.0, 0.5}) {
    // 60 frames a second is the reference; the faster rates may differ from it by 3 percent.
    const float at60 = turn(60, hold);
    ASSERT_GT(at60, 0.1f) << "the drag turns the view right";
    ASSERT_LT(at60, 30.0f) << "short of the yaw limit, where every rate would agree";
    for (const double fps : {144.0, 240.0, 300.0})
      EXPECT_NEAR(turn(fps, hold), at60, at60 * 0.03f) << fps << " fps, held " << hold << " s";
  }
}

class CameraShakeTest : public testing::ShooterTest {};

TEST_F(CameraShakeTest, TheFirstShakeMakesNineLegsTheNextEightAndBothEndAtHome) {
  // A fixed seed makes the random legs the same in every run.
  eng::Random::seed(11);
  eng::SceneObject& camera = world().createObject("Camera");
  camera.transform().position({1, 2, 3});
  CameraShake& shake = camera.addComponent<CameraShake>();
  // Both shakes have to run on one component, since the shorter second one appears only after an
  // earlier shake.
  for (int expectedLegs : {9, 8}) {
    shake.ToShake();
    // Starts at 1 because ToShake has already chosen the first leg's end point.
    int legs = 1;
    glm::vec3 leg = shake.toPosition;
    int framesRun = 0;
    // The frame limit ends the loop if a shake never stops; the leg count below would then fail.
    while (shake.isShake && framesRun < 1000) {
      const glm::vec3 before = camera.transform().position();
      frame();
      ++framesRun;
      const float moved = glm::length(camera.transform().position() - before);
      EXPECT_LE(moved, 50 * kFrame + 1e-4f) << "legs travel 50 units a second";
      // A changed toPosition marks a new leg. The check on isShake keeps the end of the shake from
      // counting as one.
      if (shake.isShake && shake.toPosition != leg) {
        ++legs;
        leg = shake.toPosition;
        // Each axis strays at most 0.2 from home, so a corner of that cube, 0.2 x √3 or about 0.35
        // away, is the farthest a leg can reach.
        EXPECT_LE(glm::length(leg - glm::vec3(1, 2, 3)), 0.2f * std::sqrt(3.0f) + 1e-4f);
      }
    }
    EXPECT_EQ(legs, expectedLegs);
    // An exact comparison: the camera must be back on its starting point, not just near it, or
    // repeated shakes would make it drift.
    EXPECT_EQ(camera.transform().position(), glm::vec3(1, 2, 3)) << "the last leg returns home";
    EXPECT_EQ(shake.curShakeCount, 1);
  }
}

}  // namespace
}  // namespace farshot
