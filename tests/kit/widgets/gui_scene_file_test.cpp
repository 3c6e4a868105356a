// The kit's widgets, panels and layout groups in scene files: names, enum names, the
// material form, and a written scene that reads back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui_assets.h"
#include "kit/widgets/gui_button.h"
#include "kit/widgets/gui_mi_light_list.h"
#include "kit/layout/olo_auto_grid_layout_group.h"
#include "kit/layout/olo_wheel_layout_group.h"

namespace {

using farshot::GUI_Button;
using farshot::GUI_MiLightList;
using farshot::Olo_AutoGridLayoutGroup;

// One object carries enum names, numbers, flags, a nested padding and a material written as an
// object with its name. buttonDefulMaterial is left out, and the reading test below relies on
// that.
constexpr std::string_view kScene = R"({"objects": [
  {"name": "Buy", "components": [
     {"type": "RectTransform"},
     {"type": "GUI_Button", "fields": {"buttonEventState": "Off", "interactable": false,
                                       "buttonGrayMaterial": {"material": "Olo_ButtonGrayMaterial"}}},
     {"type": "GUI_MiLightList", "fields": {"lightType": "move", "openCount": 3, "speed": 0.5}},
     {"type": "Olo_AutoGridLayoutGroup", "fields": {"m_StartCorner": "UpperRight", "m_StartAxis": "Vertical",
        "m_Constraint": "FixedColumnCount", "m_ConstraintCount": 4, "m_xAuto": true, "padding": {"left": 3}}},
     {"type": "Olo_WheelLayoutGroup", "fields": {"middle": true, "m_angle": 90, "m_radius": 120}}]}
]})";

// The template cache lives for one call, so a load cannot use templates from an earlier one. The
// messages go to the caller's list, which the tests print or search.
bool load(std::string_view text, eng::Scene& scene, std::vector<std::string>& problems) {
  eng::TemplateCache templates;
  return eng::loadSceneText(text, "scenes/Kit.scene.json", scene, templates, problems);
}

// These strings are the keys that scene files use, so renaming a type or field in the registry
// breaks the scenes that name it. Odd spellings such as curLenght, isDraging and
// buttonDefulMaterial are part of the format and have to match letter for letter.
TEST(GuiSceneFile, EveryKitWidgetIsRegisteredUnderItsName) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  } cases[] = {
      {"GUI_Button",
       {"interactable", "targetGraphic", "buttonEventState", "buttonText", "buttonDefulMaterial",
        "buttonGrayMaterial"}},
      {"GUI_Materials", {"isGray", "images", "colorInfos", "buttonDefulMaterial", "buttonGrayMaterial"}},
      {"GUI_Alpha", {"_alpha", "graphics", "alphaInfos"}},
      {"GUI_ButtonPlaySound", {"button", "audioClip"}},
      {"GUI_ValueUI",
       {"background", "icon", "valueText", "iconText", "eventButton", "slider", "showIconText",
        "showEventButton", "showSlider"}},
      {"GUI_TextBox", {"textIcon", "valueText", "iconValueText", "moreButton"}},
      {"GUI_SliderImage", {"sliderValue", "curLenght", "curHight", "image"}},
      {"GUI_Milight", {"openSprite", "closeSprite", "image"}},
      {"GUI_MiLightList",
       {"randomType", "lightType", "speed", "time", "lights", "randomTime", "randomTimeNote", "flashOff",
        "curLight", "openCount"}},
      {"GUI_DragPanel", {"moveContent", "maxZ", "minZ", "mousePosition", "zMoveSpeed", "changeV"}},
      {"GUI_ScrollChildCenter",
       {"childs", "content", "speed", "isDraging", "pointerPosition", "currentMoveSpeed", "targetPosition"}},
      {"Olo_AutoGridLayoutGroup",
       {"padding", "m_StartCorner", "m_StartAxis", "m_CellSize", "m_Spacing", "m_Constraint",
        "m_ConstraintCount", "m_xAuto", "m_yAuto", "minColumns", "minRows"}},
      {"Olo_WheelLayoutGroup", {"childAlignment", "middle", "m_angle", "m_radius", "m_startAngle"}},
      {"Olo_BezierCurveLineRender", {"bezierCurve", "pointDistance", "lineRender", "pos"}},
  };
  for (const Case& c : cases) {
    const eng::TypeInfo* t = eng::TypeRegistry::find(c.type);
    // A missing type ends the test, because the lines below read through the pointer. A missing
    // field only records a failure, so one run lists all the missing fields of a type.
    ASSERT_TRUE(t) << c.type;
    EXPECT_TRUE(t->isComponent()) << c.type;
    for (const char* f : c.fields) EXPECT_TRUE(t->field(f)) << c.type << "." << f;
  }
  // For these two only the registration is checked, not their fields and not that they are
  // components.
  EXPECT_TRUE(eng::TypeRegistry::find("ColorInfo"));
  EXPECT_TRUE(eng::TypeRegistry::find("ItemAlphaInfo"));
}

TEST(GuiSceneFile, FieldsEnumNamesAndMaterialsReadAndWriteBack) {
  // Declared before the scenes, so it is destroyed after them.
  eng::World world;
  // The UI assets are shared between tests; the reset keeps the materials looked up below from
  // depending on what ran earlier.
  eng::UiAssets::reset();
  eng::Scene scene("Kit");
  std::vector<std::string> problems;
  // The load has to succeed before roots().front() is read. The message checks for an empty list
  // first, since front() on an empty vector is undefined.
  ASSERT_TRUE(load(kScene, scene, problems)) << (problems.empty() ? "" : problems.front());
  const eng::SceneObject& buy = *scene.roots().front();
  const auto* b = buy.getComponent<GUI_Button>();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->buttonEventState, farshot::GUI_ButtonEventState::Off);
  EXPECT_FALSE(b->interactable());
  ASSERT_TRUE(b->buttonGrayMaterial);
  // The scene text gives only the material's name, so the shader shows that the name was resolved
  // to a real material.
  EXPECT_EQ(b->buttonGrayMaterial->shader(), "UI/Grayscale");
  EXPECT_FALSE(b->buttonDefulMaterial) << "left for the creation hook";
  const auto* lights = buy.getComponent<GUI_MiLightList>();
  EXPECT_EQ(lights->lightType, GUI_MiLightList::LightType::move);
  const auto* grid = buy.getComponent<Olo_AutoGridLayoutGroup>();
  EXPECT_EQ(grid->startCorner(), Olo_AutoGridLayoutGroup::Corner::UpperRight);
  EXPECT_EQ(grid->startAxis(), Olo_AutoGridLayoutGroup::Axis::Vertical);
  EXPECT_EQ(grid->constraint(), Olo_AutoGridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(grid->constraintCount(), 4);
  EXPECT_TRUE(grid->xAuto());
  EXPECT_EQ(grid->padding().left, 3);

  const std::string written = eng::writeSceneJson(scene);
  // The writer has to put the material back by its name, the form the loader accepts.
  EXPECT_NE(written.find("\"Olo_ButtonGrayMaterial\""), std::string::npos);
  eng::Scene again("Kit");
  ASSERT_TRUE(load(written, again, problems)) << (problems.empty() ? "" : problems.front());
  // Comparing the two texts catches a value that is changed or lost on the way back in. A field
  // left out of both texts would not show here, which is why the fields are also checked one by
  // one above.
  EXPECT_EQ(eng::writeSceneJson(again), written);
}

TEST(GuiSceneFile, ABadMaterialFormIsRejectedWithItsPath) {
  eng::World world;
  // In order: not an object, an empty name, a name that climbs out of its folder, and a right name
  // with an extra key. The extra key gets the same message as a wrong shape, so unknown keys are
  // not silently dropped.
  struct Case {
    const char* value;
    const char* reason;
  } cases[] = {{"3", "expected {\"material\": \"NAME\"}"},
               {"{\"material\": \"\"}", "expected a material's name"},
               {"{\"material\": \"../outside\"}", "refused"},
               {"{\"material\": \"Olo_ButtonGrayMaterial\", \"x\": 1}", "expected {\"material\": \"NAME\"}"}};
  for (const Case& c : cases) {
    // The value is pasted in as raw JSON, so 3 arrives as a number and the object forms as
    // objects, not as strings.
    const std::string text = std::string(R"({"objects": [{"name": "B", "components": [{"type": "GUI_Button",
      "fields": {"buttonDefulMaterial": )") +
                             c.value + "}}]}]}";
    eng::Scene scene("Bad");
    // A fresh list for each case, so front() is that case's own message.
    std::vector<std::string> problems;
    EXPECT_FALSE(load(text, scene, problems)) << c.value;
    ASSERT_FALSE(problems.empty()) << c.value;
    // The path counts from zero: first object, first component, then the field's name. It lets the
    // author of a scene find the bad value.
    EXPECT_NE(problems.front().find("/objects/0/components/0/fields/buttonDefulMaterial"), std::string::npos)
        << problems.front();
    EXPECT_NE(problems.front().find(c.reason), std::string::npos) << problems.front();
  }
}

}  // namespace
