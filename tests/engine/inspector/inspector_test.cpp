// The inspector's half without a window: fields edited through the component field table
// change the component (and a refused value leaves it as it was), the app's panels, and
// frame times recorded only while it is open.
#include "engine/inspector/inspector.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"

namespace {

using eng::Inspector;

// Open state and panels are reached through static calls and so outlast a test; TearDown closes
// the inspector and drops the "Test" panel to keep one test from leaking into the next.
class InspectorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Inspector::setOpen(false);
    Inspector::removePanel("Test");
  }
  eng::World world;
  // Must stay below world: members are initialised in order of declaration, and this initialiser
  // uses it.
  eng::Light& light = world.createObject("Sun").addComponent<eng::Light>();
};

TEST_F(InspectorTest, EditingAFieldChangesTheComponentAndARefusedValueLeavesIt) {
  struct Case {
    const char* field;
    const char* text;
    bool accepted;
    float intensity;  // afterwards
    float red;        // afterwards
  } cases[] = {
      {"intensity", "2.5", true, 2.5f, 1.0f},
      {"intensity", "\"bright\"", false, 2.5f, 1.0f},  // wrong kind
      {"intensity", "2.5.", false, 2.5f, 1.0f},        // not JSON
      {"color", "[0.25, 0.5, 1]", true, 2.5f, 0.25f},
      {"color", "[0.25, 0.5]", false, 2.5f, 0.25f},  // a colour needs three or four channels
      {"color", "{\"ref\": \"/Sun\"}", false, 2.5f, 0.25f},
      {"noSuchField", "1", false, 2.5f, 0.25f},
  };
  light.color(eng::Color{1, 1, 1, 1});
  // The rows share one light and run in order, so each expects what the accepted rows before it
  // left behind: red is 1 until the fourth row sets 0.25, and the refused rows after it still
  // expect 0.25.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Inspector::setField(light, c.field, c.text, &error), c.accepted) << c.field << " = " << c.text;
    // The message is filled exactly when the value is refused; a fresh string per row keeps an
    // earlier message out of this check.
    EXPECT_EQ(error.empty(), c.accepted) << error;
    EXPECT_FLOAT_EQ(light.intensity(), c.intensity) << c.field << " = " << c.text;
    EXPECT_FLOAT_EQ(light.color().r, c.red) << c.field << " = " << c.text;
  }
  EXPECT_EQ(Inspector::fieldText(light, "intensity"), "2.5");
  EXPECT_EQ(Inspector::fieldText(light, "noSuchField"), "");
}

TEST_F(InspectorTest, PanelsAreTheAppsAndFramesAreRecordedOnlyWhileOpen) {
  Inspector::addPanel("Test", [](nlohmann::json& out) { out["status"] = "Gaming"; });
  Inspector::addPanel("Test", [](nlohmann::json& out) { out["status"] = "Wait"; });  // replaces
  int found = 0;
  // Adding under a name already taken must replace the producer, so the search counts matches as
  // well as checking the text.
  for (const Inspector::Panel& p : Inspector::panels()) {
    if (p.name != "Test") continue;
    ++found;
    nlohmann::json out;
    p.producer(out);
    EXPECT_EQ(out["status"], "Wait");
  }
  EXPECT_EQ(found, 1);

  Inspector::noteFrame(0.5f);
  EXPECT_TRUE(Inspector::frameTimes().empty()) << "closed: nothing recorded";
  Inspector::setOpen(true);
  // Two frames more than the history holds: values 0 to kFrameHistory + 1 go in, 0 and 1 fall out,
  // which leaves 2 at the front.
  for (std::size_t i = 0; i < Inspector::kFrameHistory + 2; ++i) Inspector::noteFrame(static_cast<float>(i));
  const auto frames = Inspector::frameTimes();
  ASSERT_EQ(frames.size(), Inspector::kFrameHistory);
  EXPECT_EQ(frames.front(), 2.0f) << "the oldest kept frame comes first";
  EXPECT_EQ(frames.back(), static_cast<float>(Inspector::kFrameHistory + 1));
}

}  // namespace
