// The small widgets: panel gray-out, group alpha, value rows, text boxes, image bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "kit/gui_fixture.h"
#include "kit/widgets/gui_alpha.h"
#include "kit/widgets/gui_button.h"
#include "kit/widgets/gui_materials.h"
#include "kit/widgets/gui_slider_image.h"
#include "kit/widgets/gui_text_box.h"
#include "kit/widgets/gui_value_ui.h"

namespace {

using farshot::GUI_Alpha;
using farshot::GUI_Button;
using farshot::GUI_Materials;
using farshot::GUI_SliderImage;
using farshot::GUI_TextBox;
using farshot::GUI_ValueUI;

// Each channel is compared with a small tolerance, and the label tells which of several colour
// checks failed.
void expectColor(eng::Color got, eng::Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

// A graphic without a material gives an empty name, so the comparison fails with a message instead
// of reading through null.
std::string materialOf(const eng::Graphic& g) {
  auto m = g.material();
  return m ? m->name() : "";
}

class GuiWidgetsTest : public kittest::GuiFixture {};

TEST_F(GuiWidgetsTest, PanelGrayOutRestoresTheCreationColoursWhateverTheCallOrder) {
  eng::SceneObject& panel = box(canvas, "Offer", 0, 0, 400, 300);
  eng::Image& back = panel.addComponent<eng::Image>();
  eng::SceneObject& title = ui(panel, "Title");
  eng::Text& text = title.addComponent<eng::Text>();
  // The text and shadow colours are set before the panel becomes active, because the colours held
  // at creation are the ones a restore brings back.
  text.color({0.9f, 0.6f, 0.1f, 1});
  eng::Shadow& shadow = title.addComponent<eng::Shadow>();
  shadow.effectColor({0.2f, 0.1f, 0, 0.8f});
  eng::SceneObject& hidden = ui(panel, "Badge");
  eng::Image& badge = hidden.addComponent<eng::Image>();
  // Hidden before the panel component is added, so the badge is found only if inactive children
  // are searched as well.
  hidden.setActive(false);
  GUI_Materials& gray = panel.addComponent<GUI_Materials>();
  panel.setActive(true);
  // The two images are the panel's own and the hidden badge; the two colour records belong to the
  // text and its shadow.
  ASSERT_EQ(gray.images.size(), 2u) << "hidden parts too, so they match when shown";
  ASSERT_EQ(gray.colorInfos.size(), 2u);

  gray.SetGrayShader();
  // The second call must not record the gray look as the original. If it did, the restore below
  // would give white text and a half-transparent black shadow.
  gray.SetGrayShader();
  EXPECT_TRUE(gray.isGray);
  EXPECT_EQ(materialOf(back), GUI_Button::kGrayMaterialName);
  EXPECT_EQ(materialOf(badge), GUI_Button::kGrayMaterialName);
  expectColor(text.color(), {1, 1, 1, 1}, "grayed text");
  expectColor(shadow.effectColor(), {0, 0, 0, 0.5f}, "grayed shadow");

  gray.CancelGrayShader();
  EXPECT_FALSE(gray.isGray);
  EXPECT_EQ(materialOf(back), GUI_Button::kDefulMaterialName);
  expectColor(text.color(), {0.9f, 0.6f, 0.1f, 1}, "restored text");
  expectColor(shadow.effectColor(), {0.2f, 0.1f, 0, 0.8f}, "restored shadow");

  // A restore of a panel that is not gray changes nothing the screen set meanwhile.
  text.color({0, 1, 0, 1});
  // The panel is already restored, so this call has to leave the green text alone. Copying the
  // recorded colours again would turn it back to 0.9, 0.6, 0.1.
  gray.CancelGrayShader();
  expectColor(text.color(), {0, 1, 0, 1}, "second restore");
}

// The shown alpha is the start alpha times the group's: the label's 0.8 at 0.5 gives 0.4, while
// the image's 1 gives 0.5.
TEST_F(GuiWidgetsTest, GroupAlphaScalesEachGraphicsOwnAlpha) {
  eng::SceneObject& panel = box(canvas, "Panel", 0, 0, 400, 300);
  eng::Image& back = panel.addComponent<eng::Image>();
  back.color({1, 1, 1, 1});
  eng::Text& label = ui(panel, "Label").addComponent<eng::Text>();
  label.color({0.5f, 0.5f, 0.5f, 0.8f});
  GUI_Alpha& fade = panel.addComponent<GUI_Alpha>();
  panel.setActive(true);
  ASSERT_EQ(fade.alphaInfos.size(), 2u);

  // The order matters. The repeated 0.5 must not scale twice, which would give the label 0.2, and
  // the step from 0 back to 1 works only if start alphas are kept, since nothing can be recovered
  // from a faded alpha of 0.
  struct Case {
    float alpha, back, label;
  } cases[] = {{0.5f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.4f}, {0, 0, 0}, {1, 1, 0.8f}, {0.25f, 0.25f, 0.2f}};
  for (const Case& c : cases) {
    fade.alpha(c.alpha);
    EXPECT_FLOAT_EQ(back.color().a, c.back) << c.alpha;
    EXPECT_FLOAT_EQ(label.color().a, c.label) << c.alpha;
    EXPECT_FLOAT_EQ(label.color().r, 0.5f) << "rgb kept";
  }
  // Setting the same value does nothing, even over a colour changed meanwhile.
  label.color({0.5f, 0.5f, 0.5f, 1});
  // The loop ended at 0.25, so this is the same value again and the label keeps its 1 instead of
  // going to 0.2.
  fade.alpha(0.25f);
  EXPECT_FLOAT_EQ(label.color().a, 1);
}

// Adding a child takes the graphics again. A graphic already faded keeps its own start
// alpha: taking its faded alpha as the new start would fade it again at every change.
TEST_F(GuiWidgetsTest, GroupAlphaDoesNotFadeTwiceWhenAChildIsAdded) {
  eng::SceneObject& panel = box(canvas, "Panel", 0, 0, 400, 300);
  eng::Text& label = ui(panel, "Label").addComponent<eng::Text>();
  label.color({1, 1, 1, 0.8f});
  GUI_Alpha& fade = panel.addComponent<GUI_Alpha>();
  panel.setActive(true);
  fade.alpha(0.5f);
  ASSERT_FLOAT_EQ(label.color().a, 0.4f);

  eng::SceneObject& late = panel.createChild("Late");
  late.addComponent<eng::RectTransform>();
  eng::Image& icon = late.addComponent<eng::Image>();
  icon.color({1, 1, 1, 0.6f});
  // The notice is sent by hand once the new child has its image and colour, so the group takes the
  // finished graphic with its 0.6.
  world.notifyChildrenChanged(&panel);
  // Already faded from 0.8 to 0.4. Taking 0.4 as a new start would show 0.2 here.
  EXPECT_FLOAT_EQ(label.color().a, 0.4f);
  EXPECT_FLOAT_EQ(icon.color().a, 0.3f) << "a new part starts from its own alpha";
  ASSERT_EQ(fade.alphaInfos.size(), 2u);
  // Full group alpha shows the start values themselves, so this proves that both the old and the
  // new part kept theirs.
  fade.alpha(1);
  EXPECT_FLOAT_EQ(label.color().a, 0.8f);
  EXPECT_FLOAT_EQ(icon.color().a, 0.6f);
}

class GuiValueUITest : public kittest::GuiFixture {
 protected:
  // The parts are linked and the flags set while the row is inactive, because the row sizes its
  // parts on creation and reads the flags on its first frame.
  GUI_ValueUI& makeRow(bool showIconText, bool showEventButton, bool showSlider) {
    eng::SceneObject& o = box(canvas, "Row", 0, 0, 10, 10);
    GUI_ValueUI& row = o.addComponent<GUI_ValueUI>();
    row.background = &ui(o, "Background").addComponent<eng::Image>();
    row.icon = &ui(o, "Icon").addComponent<eng::Image>();
    row.valueText = &ui(o, "Value").addComponent<eng::Text>();
    row.iconText = &ui(o, "IconText").addComponent<eng::Text>();
    eng::SceneObject& button = ui(o, "Button");
    row.eventButton = &button.addComponent<GUI_Button>();
    row.slider = &ui(o, "Bar").addComponent<eng::Slider>();
    row.showIconText = showIconText;
    row.showEventButton = showEventButton;
    row.showSlider = showSlider;
    o.setActive(true);
    return row;
  }
  static glm::vec2 sizeOf(const eng::Component* c) { return c->getComponent<eng::RectTransform>()->size(); }
};

TEST_F(GuiValueUITest, CreationSizesAndTheFirstFrameHidesWhatTheSceneDoesNotShow) {
  struct Case {
    bool iconText, button, slider;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    GUI_ValueUI& row = makeRow(c.iconText, c.button, c.slider);
    // The creation sizes are those of a width of 300: the background is 12 wider and the slider 20
    // narrower.
    EXPECT_EQ(sizeOf(row.background.get()), glm::vec2(312, 60));
    EXPECT_EQ(sizeOf(row.slider.get()), glm::vec2(280, 40));
    EXPECT_TRUE(row.iconText->sceneObject().activeSelf()) << "hidden on the first frame, not on creation";
    frame();
    EXPECT_EQ(row.iconText->sceneObject().activeSelf(), c.iconText);
    EXPECT_EQ(row.eventButton->sceneObject().activeSelf(), c.button);
    EXPECT_EQ(row.slider->sceneObject().activeSelf(), c.slider);
    // Each case builds its own row, so the old one is removed before the next is made.
    world.destroyNow(row.sceneObject());
  }
}

TEST_F(GuiValueUITest, TextsWidthSliderAndButtonEvent) {
  GUI_ValueUI& row = makeRow(true, true, true);
  row.SetValue("1250");
  row.SetIconValue("+15%");
  row.SetSliderValue(0.75f);
  EXPECT_EQ(row.valueText->text(), "1250");
  EXPECT_EQ(row.iconText->text(), "+15%");
  EXPECT_FLOAT_EQ(row.slider->value(), 0.75f);

  // Background is width + 12 and slider is width - 20, with the heights fixed at 60 and 40. A
  // width of 10 would make the slider -10 wide, so it stops at 0.
  struct Case {
    int width;
    glm::vec2 background, slider;
  } cases[] = {{300, {312, 60}, {280, 40}}, {200, {212, 60}, {180, 40}}, {10, {22, 60}, {0, 40}}};
  for (const Case& c : cases) {
    row.SetWidth(c.width);
    EXPECT_EQ(sizeOf(row.background.get()), c.background) << c.width;
    EXPECT_EQ(sizeOf(row.slider.get()), c.slider) << c.width;
  }

  int calls = 0;
  row.SetButtonEvent([&] { ++calls; });
  row.eventButton->SetGrayShader();  // the base click still fires for a grayed button
  EXPECT_TRUE(row.eventButton->press());
  EXPECT_EQ(calls, 1);

  // A row without parts skips them all.
  eng::SceneObject& bare = box(canvas, "Bare", 0, 0, 10, 10);
  // No part is linked, so each setter below meets empty references. Getting to the end is the
  // check, and the event given last has no button to fire it.
  GUI_ValueUI& empty = bare.addComponent<GUI_ValueUI>();
  bare.setActive(true);
  frame();
  empty.SetValue("x");
  empty.SetIconValue("y");
  empty.SetSliderValue(1);
  empty.SetWidth(100);
  empty.SetButtonEvent([&] { ++calls; });
}

TEST_F(GuiWidgetsTest, TextBoxShowsTheValueAndHidesAnEmptyIconValue) {
  eng::SceneObject& o = box(canvas, "Box", 0, 0, 10, 10);
  GUI_TextBox& tb = o.addComponent<GUI_TextBox>();
  tb.textIcon = &ui(o, "Icon").addComponent<eng::Image>();
  tb.valueText = &ui(o, "Value").addComponent<eng::Text>();
  tb.iconValueText = &ui(o, "IconValue").addComponent<eng::Text>();
  tb.moreButton = &ui(o, "More").addComponent<GUI_Button>();
  o.setActive(true);

  // The rows run in order on one box and depend on each other. An empty icon value hides the icon
  // text but leaves its old string, so "300m" remains in the third row; the fourth writes "5" into
  // the text without showing it again.
  struct Case {
    std::string value, iconValue;
    std::string shownValue, shownIcon;
    bool iconShown;
  } cases[] = {
      {"Damage", "12", "Damage", "12", true},
      {"Range", "300m", "Range", "300m", true},
      {"Zoom", "", "Zoom", "300m", false},
      {"Wind", "5", "Wind", "5", false},  // once hidden it stays hidden
  };
  for (const Case& c : cases) {
    tb.SetText(c.value, c.iconValue);
    EXPECT_EQ(tb.valueText->text(), c.shownValue) << c.value;
    EXPECT_EQ(tb.iconValueText->text(), c.shownIcon) << c.value;
    EXPECT_EQ(tb.iconValueText->sceneObject().activeSelf(), c.iconShown) << c.value;
  }
  // The form with one argument still sets the value text.
  tb.SetText("Only");
  EXPECT_EQ(tb.valueText->text(), "Only");

  std::vector<std::string> heard;
  tb.moreButton->SetNewListener([&](eng::SceneObject*) { heard.push_back("old"); });
  // Despite its name this replaces the listener set just before: one press is heard once, as
  // "More", the name of the button's object, and "old" is never added.
  tb.AddButtonListener([&](eng::SceneObject* who) { heard.push_back(who->name()); });
  tb.moreButton->press();
  EXPECT_EQ(heard, std::vector<std::string>{"More"});
}

TEST_F(GuiWidgetsTest, SliderImageCutsTheWidthItHadOnItsFirstFrame) {
  eng::SceneObject& o = box(canvas, "Bar", 0, 0, 200, 30);
  o.addComponent<eng::Image>();
  GUI_SliderImage& bar = o.addComponent<GUI_SliderImage>();
  o.setActive(true);
  // The bar takes its full size on the first frame, so one has to pass before sliderValue changes
  // the width.
  frame();
  EXPECT_FLOAT_EQ(bar.curLenght, 200);
  EXPECT_FLOAT_EQ(bar.curHight, 30);
  // The width is the noted 200 times the value, not the current width, or the bar could not grow
  // again after 0. Values above 1 are not capped, so 1.5 gives 300, while -1 stops at 0.
  struct Case {
    float value, width;
  } cases[] = {{0.25f, 50}, {1, 200}, {0, 0}, {1.5f, 300}, {-1, 0}};
  for (const Case& c : cases) {
    bar.sliderValue = c.value;
    // Setting the value changes nothing by itself; the next frame applies it.
    frame();
    EXPECT_FLOAT_EQ(rt(o).width(), c.width) << c.value;
    EXPECT_FLOAT_EQ(rt(o).height(), 30) << c.value;
  }
}

}  // namespace
