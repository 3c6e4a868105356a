/*
 * Taps real buttons on a test canvas and checks what reaches the game handler, the base click and
 * the click sound. A test builds an active button with makeButton, sets its gray state or
 * listener, taps it, then reads back the state, the material on the target graphic and what the
 * handlers recorded. Whether the handler runs depends on buttonEventState; the base click does
 * not. Materials come from the static UiAssets cache, so the test that swaps the content root has
 * to put back both the root and the cache.
 */
#include "kit/widgets/gui_button.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader_library.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_assets.h"
#include "kit/gui_fixture.h"
#include "kit/widgets/gui_button_play_sound.h"

namespace {

using farshot::GUI_Button;
using farshot::GUI_ButtonEventState;
using farshot::GUI_ButtonPlaySound;

class GuiButtonTest : public kittest::GuiFixture {
 protected:
  // A button with an image as its target graphic, a caption below it and a click sound.
  GUI_Button& makeButton(const std::string& name, float x = 100) {
    eng::SceneObject& o = box(canvas, name, x, 100, 200, 80);
    eng::Image& image = o.addComponent<eng::Image>();
    GUI_Button& b = o.addComponent<GUI_Button>();
    b.targetGraphic(&image);
    o.addComponent<GUI_ButtonPlaySound>().audioClip = clip("Sound/Click");
    eng::SceneObject& caption = ui(o, "Caption");
    caption.addComponent<eng::Text>().text("Play");
    // Activation comes last because the button looks for its caption at creation; a caption added
    // later would leave buttonText empty until SetText searches again.
    o.setActive(true);
    frame();  // creation, then the sound's first frame
    return b;
  }
  static GUI_ButtonPlaySound& sound(GUI_Button& b) { return *b.getComponent<GUI_ButtonPlaySound>(); }
  // Returns an empty string when the graphic has no material of its own and is drawn with the UI
  // default. The target graphic must be set, since it is not checked here.
  static std::string shownMaterial(const GUI_Button& b) {
    auto m = b.targetGraphic()->material();
    return m ? m->name() : "";
  }
};

TEST_F(GuiButtonTest, BothButtonMaterialsExistAndTheGrayOneDesaturates) {
  auto normal = eng::UiAssets::tryMaterial(GUI_Button::kDefulMaterialName);
  auto gray = eng::UiAssets::tryMaterial(GUI_Button::kGrayMaterialName);
  ASSERT_TRUE(normal) << "content/resources/materials/Olo_ButtonDefulMaterial.material.json";
  ASSERT_TRUE(gray) << "content/resources/materials/Olo_ButtonGrayMaterial.material.json";
  EXPECT_EQ(normal->shader(), eng::kUiShader);
  EXPECT_EQ(gray->shader(), eng::kUiGrayscaleShader);
  const eng::ShaderLibrary shaders;
  const int grayShader = shaders.find(eng::kUiGrayscaleShader);
  // A negative index means the library does not know the shader, so the comparison below would
  // prove nothing.
  ASSERT_GE(grayShader, 0);
  EXPECT_NE(shaders.find(eng::kUiShader), grayShader);
}

TEST_F(GuiButtonTest, CreationFindsTheCaptionAndLoadsBothMaterials) {
  GUI_Button& b = makeButton("Play");
  ASSERT_TRUE(b.buttonText);
  EXPECT_EQ(b.buttonText->text(), "Play");
  ASSERT_TRUE(b.buttonDefulMaterial);
  ASSERT_TRUE(b.buttonGrayMaterial);
  EXPECT_EQ(b.buttonDefulMaterial->name(), GUI_Button::kDefulMaterialName);
  EXPECT_EQ(b.buttonGrayMaterial->name(), GUI_Button::kGrayMaterialName);
  EXPECT_EQ(b.buttonEventState, GUI_ButtonEventState::RuntimeOnly);

  // A hidden caption is still the caption; one set in the scene is kept.
  eng::SceneObject& o = box(canvas, "Hidden", 0, 0, 10, 10);
  GUI_Button& hidden = o.addComponent<GUI_Button>();
  eng::SceneObject& label = ui(o, "Label");
  label.addComponent<eng::Text>();
  // Hidden before the button is created, so the search at activation has to include inactive
  // children.
  label.setActive(false);
  eng::SceneObject& other = ui(canvas, "Other");
  eng::Text& chosen = other.addComponent<eng::Text>();
  eng::SceneObject& o2 = box(canvas, "Chosen", 0, 0, 10, 10);
  GUI_Button& preset = o2.addComponent<GUI_Button>();
  // Set before activation, and on an object that is not a child of the button, so the search could
  // neither find this text nor is allowed to replace it.
  preset.buttonText = &chosen;
  o.setActive(true);
  o2.setActive(true);
  EXPECT_EQ(hidden.buttonText.get(), label.getComponent<eng::Text>());
  EXPECT_EQ(preset.buttonText.get(), &chosen);
}

// Gray-out blocks the game handler but never the base click, so the click sound plays.
TEST_F(GuiButtonTest, GrayOutBlocksTheHandlerButNotTheClickSound) {
  // Each row gives the change made before the tap, how often the handler should then run, and the
  // material shown, where an empty string stands for the UI default. A fresh button shows none:
  // the loaded materials reach the graphic only through the gray and cancel calls. Setting
  // buttonEventState directly bypasses those calls, so the last two rows block the handler without
  // changing the look.
  struct Case {
    const char* what;
    void (*prepare)(GUI_Button&);
    int handled;
    const char* material;
  } cases[] = {
      {"fresh", [](GUI_Button&) {}, 1, ""},
      {"grayed", [](GUI_Button& b) { b.SetGrayShader(); }, 0, GUI_Button::kGrayMaterialName},
      {"grayed twice",
       [](GUI_Button& b) {
         // Graying does not pile up: the second call leaves the same state and material as the
         // first.
         b.SetGrayShader();
         b.SetGrayShader();
       },
       0, GUI_Button::kGrayMaterialName},
      {"grayed then restored",
       [](GUI_Button& b) {
         // Cancelling puts the normal button material on the graphic rather than clearing it, so
         // the look differs by name from that of a fresh button.
         b.SetGrayShader();
         b.CancelGrayShader();
       },
       1, GUI_Button::kDefulMaterialName},
      {"state off from the scene", [](GUI_Button& b) { b.buttonEventState = GUI_ButtonEventState::Off; }, 0,
       ""},
      {"editor-and-runtime",
       [](GUI_Button& b) { b.buttonEventState = GUI_ButtonEventState::EditorAndRuntime; }, 0, ""},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Buttons of earlier rounds stay on the canvas. They are 200 wide and placed 210 apart, at
    // 210, 420 and so on, so a tap lands on this round's button alone.
    GUI_Button& b = makeButton(c.what, x += 210);
    std::vector<eng::SceneObject*> heard;
    // The handlers capture locals of this round by reference, so a button may be tapped only
    // within its own round.
    b.SetNewListener([&](eng::SceneObject* o) { heard.push_back(o); });
    int baseClicks = 0;
    b.onClick.add([&] { ++baseClicks; });
    c.prepare(b);
    tap(b.sceneObject());
    // RuntimeOnly is the one state that lets the handler run; EditorAndRuntime blocks it just as
    // Off does.
    EXPECT_EQ(static_cast<int>(heard.size()), c.handled) << c.what;
    if (!heard.empty()) {
      EXPECT_EQ(heard[0], &b.sceneObject()) << c.what;
    }
    EXPECT_EQ(baseClicks, 1) << c.what;
    EXPECT_EQ(sound(b).playedCount(), 1) << c.what << ": the click sound plays either way";
    EXPECT_TRUE(b.interactable()) << c.what << ": graying never touches the switch";
    EXPECT_EQ(shownMaterial(b), c.material) << c.what;
  }
}

TEST_F(GuiButtonTest, OneHandlerTellsButtonsApartByTheirObject) {
  GUI_Button& left = makeButton("Left", 100);
  GUI_Button& right = makeButton("Right", 400);
  std::vector<std::string> heard;
  auto handler = [&](eng::SceneObject* o) { heard.push_back(o->name()); };
  left.SetNewListener(handler);
  right.SetNewListener(handler);
  tap(right.sceneObject());
  tap(left.sceneObject());
  tap(right.sceneObject());
  EXPECT_EQ(heard, (std::vector<std::string>{"Right", "Left", "Right"}));
}

// Records clicks through a member function, for the SetNewListener form that takes a component and
// a method. The journal is borrowed and must be set before the first click, as it is used without
// a null check.
struct Listener : eng::Component {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  void OnClickButton(eng::SceneObject* o) { journal->push_back(tag + ":" + o->name()); }
};

TEST_F(GuiButtonTest, SetNewListenerReplacesEveryEarlierHandler) {
  GUI_Button& b = makeButton("Buy");
  std::vector<std::string> heard;
  // Added straight to the event, not through SetNewListener, to show that replacing clears the
  // whole event and not just the last listener set.
  b.onButtonEventClick.add([&](eng::SceneObject*) { heard.push_back("added by hand"); });
  b.SetNewListener([&](eng::SceneObject*) { heard.push_back("first"); });
  b.SetNewListener([&](eng::SceneObject*) { heard.push_back("second"); });
  tap(b.sceneObject());
  EXPECT_EQ(heard, std::vector<std::string>{"second"});

  // A member of a component: replaced the same way, and skipped once that component is gone.
  eng::SceneObject& owner = world.createObject("Screen");
  Listener& l = owner.addComponent<Listener>();
  l.journal = &heard;
  l.tag = "screen";
  heard.clear();
  b.SetNewListener(&l, &Listener::OnClickButton);
  tap(b.sceneObject());
  EXPECT_EQ(heard, std::vector<std::string>{"screen:Buy"});
  // The button keeps its handler but does not keep the component alive. The next tap must add
  // nothing, so the journal still holds the single entry from before.
  world.destroyNow(owner);
  tap(b.sceneObject());
  EXPECT_EQ(heard, std::vector<std::string>{"screen:Buy"});

  b.SetNewListener(nullptr);
  EXPECT_TRUE(b.onButtonEventClick.empty());
  // Nothing is left to record this tap; it has to get through with an empty event.
  tap(b.sceneObject());
}

TEST_F(GuiButtonTest, SetActiveGraysAndHidesOrRestoresAndShows) {
  GUI_Button& b = makeButton("Next");
  b.SetActive(false);
  EXPECT_FALSE(b.sceneObject().activeSelf());
  EXPECT_EQ(b.buttonEventState, GUI_ButtonEventState::Off);
  EXPECT_EQ(shownMaterial(b), GUI_Button::kGrayMaterialName);
  b.SetActive(true);
  EXPECT_TRUE(b.sceneObject().activeSelf());
  EXPECT_EQ(b.buttonEventState, GUI_ButtonEventState::RuntimeOnly);
  // After hiding and showing, the button carries the normal material, where a fresh one has none.
  EXPECT_EQ(shownMaterial(b), GUI_Button::kDefulMaterialName);
}

TEST_F(GuiButtonTest, SetTextFindsACaptionAddedLaterAndSkipsAButtonWithout) {
  // Has neither an image nor a caption, so both the text call and the gray call have nothing to
  // work on.
  eng::SceneObject& o = box(canvas, "Bare", 0, 0, 10, 10);
  GUI_Button& b = o.addComponent<GUI_Button>();
  o.setActive(true);
  EXPECT_FALSE(b.buttonText);
  b.SetText("nothing to show it");  // no caption: skipped
  b.SetGrayShader();                // no target graphic: only the state changes
  EXPECT_EQ(b.buttonEventState, GUI_ButtonEventState::Off);
  eng::Text& late = ui(o, "Caption").addComponent<eng::Text>();
  // buttonText was still empty, so SetText looks through the children again and finds the caption
  // added after activation.
  b.SetText("Continue");
  EXPECT_EQ(late.text(), "Continue");
}

TEST_F(GuiButtonTest, MissingMaterialsLeaveTheButtonOnTheUiDefaultWithOneLine) {
  const std::filesystem::path before = eng::contentRoot();
  // The process id keeps test programs running at the same time from sharing, and removing, one
  // folder.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("farshot_no_materials_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty / "resources");
  eng::setContentRoot(empty);
  // Must follow the root change: cached materials would still be handed out and nothing would be
  // missing.
  eng::UiAssets::reset();  // forget the materials loaded from the real content
  {
    eng::LogCapture cap;
    GUI_Button& a = makeButton("A", 100);
    GUI_Button& b = makeButton("B", 400);
    EXPECT_FALSE(a.buttonDefulMaterial);
    EXPECT_FALSE(b.buttonGrayMaterial);
    EXPECT_TRUE(cap.containsError("Olo_ButtonDefulMaterial"));
    EXPECT_TRUE(cap.containsError("Olo_ButtonGrayMaterial"));
    // Two buttons ask for two names each, which makes four failed lookups but two lines, because a
    // name already reported is not logged again.
    EXPECT_EQ(cap.errors().size(), 2u) << "one line per name, not per button";
    a.SetGrayShader();
    EXPECT_FALSE(a.targetGraphic()->material()) << "drawn with the UI default";
    // A grayed button without any material must still take a tap.
    tap(a.sceneObject());
  }
  // The root goes back before the cache is cleared, so later tests load from the real content and
  // do not meet the failures remembered here. The test uses only EXPECTs, so a failed check does
  // not skip this clean-up.
  eng::setContentRoot(before);
  eng::UiAssets::reset();
  std::filesystem::remove_all(empty);
}

}  // namespace
