// A menu written as a scene file loads through the registry: every UI type by its name,
// enum names, references between widgets, sprites by resource name, and the loaded screen
// lays out and takes clicks.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"
#include "ui_fixture.h"

namespace {

// The numbers here feed the expected rects in the layout test. matchWidthOrHeight 1 scales by
// height, and the test screen is 1080 high like the reference, so one canvas unit is one pixel.
// The sprite name resolves to nothing and the slider's 42 lies above its maxValue of 10, so one
// load also covers a lost picture and an out-of-range value. Refs are full paths from the root
// object, so renaming an object means changing the refs and lookups that name it.
constexpr std::string_view kMenu = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem", "fields": {"dragThreshold": 12}}]},
  {"name": "Canvas", "layer": 5, "components": [
     {"type": "RectTransform"},
     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                         "matchWidthOrHeight": 1}},
     {"type": "Canvas", "fields": {"sortingOrder": 2}}],
   "children": [
     {"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "CanvasGroup", "fields": {"alpha": 0.5}}],
      "children": [
        {"name": "Play", "components": [
           {"type": "RectTransform", "fields": {"anchoredPosition": [0, -200], "sizeDelta": [300, 90]}},
           {"type": "Image", "fields": {"sprite": {"sprite": "UI/NoSuchButton"}, "type": "Sliced",
                                        "border": [8, 8, 8, 8], "color": "#ffcc00"}},
           {"type": "Button", "fields": {"targetGraphic": {"ref": "/Canvas/Panel/Play", "component": "Image"},
                                         "transition": "ColorTint"}},
           {"type": "Shadow", "fields": {"effectDistance": [2, -2]}}],
         "children": [
           {"name": "Caption", "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
              {"type": "Text", "fields": {"text": "PLAY", "fontSize": 40, "alignment": "MiddleCenter",
                                          "raycastTarget": false}}]}]},
        {"name": "Levels", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                "sizeDelta": [600, 400]}},
           {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 150], "spacing": [10, 10],
              "startCorner": "UpperRight", "constraint": "FixedColumnCount", "constraintCount": 3,
              "padding": {"left": 5, "top": 5}, "childAlignment": "UpperCenter"}}],
         "children": [
           {"name": "L1", "components": [{"type": "RectTransform"}]},
           {"name": "L2", "components": [{"type": "RectTransform"}]}]},
        {"name": "Volume", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}},
           {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 42, "wholeNumbers": true,
                                         "direction": "LeftToRight",
                                         "fillRect": {"ref": "/Canvas/Panel/Volume/Fill"}}}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}
]})";

class UiSceneFileTest : public uitest::UiFixture {
 protected:
  UiSceneFileTest() {
    eng::UiAssets::reset();
    // The callback runs when a test loads UiMenu by name. It parses kMenu from memory, with a
    // template cache that lives for this one load, and hands on the first problem as the error.
    eng::SceneRegistry::add("UiMenu", [](eng::Scene& scene, std::string& error) {
      eng::TemplateCache templates;
      std::vector<std::string> problems;
      const bool ok = eng::loadSceneText(kMenu, "scenes/UiMenu.scene.json", scene, templates, problems);
      if (!ok) error = problems.empty() ? "failed" : problems.front();
      return ok;
    });
  }
  // The registry and the assets are static and outlive the test, so the scene added by the
  // constructor is taken out here. This body runs before the base class destroys its world, so a
  // loaded menu still exists while the assets are reset.
  ~UiSceneFileTest() override {
    eng::SceneRegistry::remove("UiMenu");
    eng::UiAssets::reset();
  }
};

TEST_F(UiSceneFileTest, EveryUiTypeIsRegisteredUnderItsName) {
  const std::set<std::string> names = {"RectTransform",
                                       "Canvas",
                                       "CanvasScaler",
                                       "Image",
                                       "Text",
                                       "Shadow",
                                       "Button",
                                       "Slider",
                                       "Toggle",
                                       "ToggleGroup",
                                       "Dropdown",
                                       "CanvasGroup",
                                       "GridLayoutGroup",
                                       "EventSystem",
                                       "LayoutOverride",
                                       "HorizontalLayoutGroup",
                                       "VerticalLayoutGroup"};
  for (const std::string& n : names) {
    const eng::TypeInfo* t = eng::TypeRegistry::find(n);
    // ASSERT ends the test at the first missing name, so a null t is not dereferenced, and the
    // unchecked find calls after the loop can rely on their types being registered.
    ASSERT_TRUE(t) << n;
    EXPECT_TRUE(t->isComponent()) << n;
  }
  EXPECT_TRUE(eng::TypeRegistry::find("Button")->field("interactable"));
  EXPECT_TRUE(eng::TypeRegistry::find("Button")->field("targetGraphic"));
  EXPECT_TRUE(eng::TypeRegistry::find("Image")->field("raycastTarget"));
  EXPECT_TRUE(eng::TypeRegistry::find("GridLayoutGroup")->field("padding"));
  EXPECT_TRUE(eng::TypeRegistry::find("Dropdown")->field("options"));
}

TEST_F(UiSceneFileTest, AMenuFromAFileLaysOutAndTakesClicks) {
  // Capturing starts before the load, so that the error about the missing sprite is caught.
  eng::LogCapture log;
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("UiMenu"));
  frame();
  eng::SceneObject* play = world.find("/Canvas/Panel/Play");
  ASSERT_TRUE(play);
  // Play is anchored to the middle of a panel that fills the canvas: its centre is (960, 540 - 200
  // = 340), and taking off half of 300 x 90 gives the corner (810, 295), with y counted upwards.
  EXPECT_EQ(rt(*play).canvasRect(), eng::UiRect(810, 295, 300, 90));
  auto* image = play->getComponent<eng::Image>();
  EXPECT_EQ(image->type(), eng::ImageType::Sliced);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->texture(), eng::missingTexture());  // a lost sprite shows magenta
  EXPECT_TRUE(log.containsError("UI/NoSuchButton"));
  auto* button = play->getComponent<eng::Button>();
  // The file's ref names an object and a component type, and must resolve to the very Image on
  // Play.
  EXPECT_EQ(button->targetGraphic(), image);

  // Grid from the upper right, up to three columns, centred in 600 wide with padding 5:
  // two children make a block of two cells, the first in the right one.
  eng::SceneObject* l1 = world.find("/Canvas/Panel/Levels/L1");
  eng::SceneObject* l2 = world.find("/Canvas/Panel/Levels/L2");
  // Two cells of 150 and a gap of 10 take 310. Of the 595 beside the left padding 285 stay free,
  // half on each side, so the block starts at 5 + 142.5 = 147.5.
  const float start = 5 + (600 - 5 - 310) * 0.5f;
  // L1 sits one cell and one gap (160) further right, at 307.5; the top padding and the cell
  // height bring y down to 925.
  EXPECT_EQ(rt(*l1).canvasRect(), eng::UiRect(start + 160, 1080 - 5 - 150, 150, 150));
  EXPECT_EQ(rt(*l2).canvasRect(), eng::UiRect(start, 1080 - 5 - 150, 150, 150));

  auto* slider = world.find("/Canvas/Panel/Volume")->getComponent<eng::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 10);  // 42 from the file, brought into range
  // The fill's right anchor follows the normalised value: 10 in a range of 0 to 10 is 1.
  EXPECT_FLOAT_EQ(rt(*world.find("/Canvas/Panel/Volume/Fill")).anchorMax().x, 1);

  int clicks = 0;
  button->onClick.add([&] { ++clicks; });
  // The caption stretches over the whole button but has raycastTarget off, so a press at the
  // centre reaches the button. The press and the release together make one click.
  const glm::vec2 at = rt(*play).pixelRect().center();
  press(at.x, at.y);
  release(at.x, at.y);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
