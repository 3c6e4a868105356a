// Tweens and language labels driving the real UI components through the installed finders.
#include "kit/tweens/olo_ui_targets.h"

#include <gtest/gtest.h>

#include "engine/device/device_language.h"
#include "engine/ui/canvas_group.h"
#include "kit/gui_fixture.h"
#include "kit/widgets/gui_alpha.h"
#include "kit/languages/olo_multi_language_text.h"
#include "kit/tweens/olo_tween_runtime.h"

namespace {

using farshot::Olo_Tween;
using farshot::Olo_TweenRuntime;
using farshot::Olo_TweenType;

class UiTargetsTest : public kittest::GuiFixture {
 protected:
  // Adds a one-second runtime with a single linear tween. Both the colour pair and the float pair
  // are filled in and type decides which one plays, so the colour and alpha tests share this
  // helper. Callers activate the object only afterwards, when the tween is already in the list.
  Olo_TweenRuntime& makeRuntime(eng::SceneObject& o, Olo_TweenType type) {
    Olo_TweenRuntime& rt = o.addComponent<Olo_TweenRuntime>();
    rt.playType = Olo_TweenRuntime::PlayType::One;
    rt.animationTime = 1;
    Olo_Tween t;
    t._tweenType = type;
    t._curve = eng::AnimationCurve::linear(0, 0, 1, 1);
    t._fromColor = {1, 0, 0, 1};
    t._toColor = {0, 0, 1, 1};
    t._fromFloat = 1;
    t._toFloat = 0;
    rt.tweens.push_back(t);
    return rt;
  }
  void runFor(double seconds) {
    // A step of 1/16 s is exact in binary, so 0.5 s gives eight steps, at t = 0 to 0.4375; the
    // 1e-9 margin keeps a slightly rounded-up length from costing an extra one.
    for (double t = 0; t < seconds - 1e-9; t += 0.0625) {
      eng::Input::beginFrame();
      world.step(0.0625);
    }
  }
};

TEST_F(UiTargetsTest, AColourTrackDrivesATextsColour) {
  eng::SceneObject& o = box(canvas, "Label", 0, 0, 200, 40);
  eng::Text& text = o.addComponent<eng::Text>();
  Olo_TweenRuntime& rt = makeRuntime(o, Olo_TweenType::ColorTween);
  o.setActive(true);
  ASSERT_TRUE(rt.firstTween()->maskableGraphic) << "bound to the text";
  runFor(0.5);
  // Halfway, red has gone from 1 to 0.5 and blue from 0 to 0.5. The tolerance of 0.07 is just over
  // one step, 0.0625, so a start one frame late still passes.
  EXPECT_NEAR(text.color().r, 0.5f, 0.07f);
  EXPECT_NEAR(text.color().b, 0.5f, 0.07f);
  runFor(1);
  // 1.5 s have now run against an animation time of 1 s, so the end colour can be compared
  // exactly.
  EXPECT_EQ(text.color(), eng::Color(0, 0, 1, 1));
  EXPECT_FALSE(rt.isPlaying());
}

TEST_F(UiTargetsTest, AnAlphaTrackFadesAnImageAndItsGroupAlpha) {
  eng::SceneObject& o = box(canvas, "Panel", 0, 0, 200, 40);
  eng::Image& image = o.addComponent<eng::Image>();
  image.color({0.2f, 0.3f, 0.4f, 1});
  eng::Text& child = ui(o, "Caption").addComponent<eng::Text>();
  child.color({1, 1, 1, 0.8f});
  farshot::GUI_Alpha& group = o.addComponent<farshot::GUI_Alpha>();
  makeRuntime(o, Olo_TweenType::AlphaTween);
  o.setActive(true);
  runFor(2);
  EXPECT_FLOAT_EQ(group.alpha(), 0);
  EXPECT_FLOAT_EQ(child.color().a, 0) << "the group fades the caption";
  EXPECT_FLOAT_EQ(image.color().a, 0);
  EXPECT_FLOAT_EQ(image.color().r, 0.2f) << "rgb kept";
}

TEST_F(UiTargetsTest, AnAlphaTrackOnAPanelWithACanvasGroupFadesTheGroupNotItsBackground) {
  eng::SceneObject& o = box(canvas, "Panel", 0, 0, 200, 40);
  eng::Image& image = o.addComponent<eng::Image>();
  image.color({0.2f, 0.3f, 0.4f, 0.9f});
  eng::CanvasGroup& group = o.addComponent<eng::CanvasGroup>();
  Olo_TweenRuntime& rt = makeRuntime(o, Olo_TweenType::AlphaTween);
  o.setActive(true);
  runFor(0.5);
  EXPECT_NEAR(group.alpha(), 0.5f, 0.07f);
  // Alpha falls from 1 to 0 while timeValue rises from 0 to 1. They meet at 0.5 halfway but end at
  // 0 and 1, which shows that the report is not the tweened value.
  EXPECT_NEAR(rt.timeValue(), 0.5f, 0.07f) << "the report reads how far the motion is";
  runFor(1);
  EXPECT_FLOAT_EQ(group.alpha(), 0);
  EXPECT_FLOAT_EQ(rt.timeValue(), 1);
  EXPECT_FLOAT_EQ(image.color().a, 0.9f) << "the panel's own see-through background is kept";
}

TEST_F(UiTargetsTest, ALanguageLabelWritesTheTextAndItsFontSize) {
  eng::DeviceLanguage::setOverride(eng::SystemLanguage::English);
  eng::SceneObject& o = box(canvas, "Title", 0, 0, 200, 40);
  eng::Text& text = o.addComponent<eng::Text>();
  // Differs from the 48 in the label's entry, so the size check below passes only if the label
  // wrote it.
  text.fontSize(20);
  auto& label = o.addComponent<farshot::Olo_MultiLanguageText>();
  label.multiLanguage = farshot::Olo_MultiLanguage{{{eng::SystemLanguage::English, "Target", 48}}};
  o.setActive(true);
  frame();
  EXPECT_EQ(text.text(), "Target");
  EXPECT_EQ(text.fontSize(), 48);
  // The override is static and would carry over into later tests. The checks above are EXPECTs,
  // which do not leave the test early, so this line is reached even when they fail.
  eng::DeviceLanguage::clearOverride();
}

TEST_F(UiTargetsTest, ObjectsWithoutTheComponentGiveNoBinding) {
  eng::SceneObject& bare = world.createObject("Bare");
  using namespace farshot::Olo_Targets;
  using F = farshot::Olo_TargetFinders;
  EXPECT_FALSE(F::find(kUIGraphicColor, bare));
  EXPECT_FALSE(F::find(kUITextText, bare));
  EXPECT_FALSE(F::find(kUITextFontSize, bare));
  EXPECT_FALSE(F::find(kGuiAlpha, bare));
  eng::SceneObject& image = box(canvas, "Image", 0, 0, 1, 1);
  image.addComponent<eng::Image>();
  EXPECT_TRUE(F::find(kUIGraphicColor, image));
  EXPECT_FALSE(F::find(kUITextText, image)) << "an image is a graphic but not a text";
}

}  // namespace
