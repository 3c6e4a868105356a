// Bad content never replaces the running scene: each malformed file is rejected with one line
// naming the file, the JSON path and the reason, and the scene that was running keeps running.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/scene_object.h"
#include "engine/scene/read_context.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"
#include "scene_test_types.h"

namespace {

// One bad scene file. The same text is loaded as a file through the world and passed directly to
// loadSceneText, so a case must fail the same way on both routes.
struct Case {
  const char* what;
  const char* scene;     // text of scenes/Bad.scene.json
  // Matched as a substring, so a case may leave out the file name or the tail of the message.
  const char* expected;  // part of the one error line
};

// Each text holds a single fault, because the tests demand exactly one error line. In the first
// case the text is 13 characters long, so the parser fails at column 14, just past the end. The
// instance cases depend on the templates SetUp writes: Good, Broken, CycleA, CycleB and Self;
// "Nope" must stay unwritten. New cases go at the end or after index 6, since a later test picks
// its scene by that index.
const Case kCases[] = {
    {"bad JSON", R"({"objects": [)", "scenes/Bad.scene.json: line 1, column 14: syntax error"},
    {"not a scene", R"([])", "scenes/Bad.scene.json: /: a scene file is {\"objects\": [...]}, got a list"},
    {"unknown top-level key", R"({"objects": [], "objets": 1})",
     "scenes/Bad.scene.json: /objets: unknown key \"objets\" in a scene file"},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "scenes/Bad.scene.json: /objects/0/components/0/type: unknown component type \"Nope\""},
    {"transform listed as a component", R"({"objects": [{"components": [{"type": "Transform"}]}]})",
     "/objects/0/components/0/type: an object's transform is its \"transform\" key"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "TestTarget", "fields": {"scor": 1}}]}]})",
     "scenes/Bad.scene.json: /objects/0/components/0/fields/scor: unknown field \"scor\" of TestTarget"},
    {"wrong value kind",
     R"({"objects": [{}, {}, {}, {"name": "L", "components": [{"type": "TestTarget", "fields": {"score": "ten"}}]}]})",
     "scenes/Bad.scene.json: /objects/3/components/0/fields/score: expected integer, got \"ten\""},
    {"fraction for an integer",
     R"({"objects": [{"components": [{"type": "TestTarget", "fields": {"score": 2.5}}]}]})",
     "/objects/0/components/0/fields/score: expected integer, got 2.5"},
    {"integer out of the type's range",
     R"({"objects": [{"components": [{"type": "TestEverything", "fields": {"small": 300}}]}]})",
     "/objects/0/components/0/fields/small: expected integer in 0..255, got 300"},
    {"float beyond float",
     R"({"objects": [{"components": [{"type": "TestEverything", "fields": {"speed": 1e39}}]}]})",
     "/objects/0/components/0/fields/speed: number too large for this field"},
    {"unknown enum name",
     R"({"objects": [{"components": [{"type": "TestEverything", "fields": {"mode": "Hnt"}}]}]})",
     "/objects/0/components/0/fields/mode: expected one of Levels, Battle, Hunt, got \"Hnt\""},
    {"enum number with no name",
     R"({"objects": [{"components": [{"type": "TestEverything", "fields": {"mode": 3}}]}]})",
     "/objects/0/components/0/fields/mode: no value 3 in this enum (Levels, Battle, Hunt)"},
    {"short vector",
     R"({"objects": [{"components": [{"type": "TestEverything", "fields": {"v3": [1, 2]}}]}]})",
     "/objects/0/components/0/fields/v3: expected a list of 3 numbers, got 2"},
    {"bad colour",
     R"({"objects": [{"components": [{"type": "TestEverything", "fields": {"tint": "#12345"}}]}]})",
     "/objects/0/components/0/fields/tint: expected a colour"},
    {"curve keys at one time",
     R"({"objects": [{"components": [{"type": "TestEverything",
        "fields": {"curve": [{"time": 0, "value": 0}, {"time": 0, "value": 1}]}}]}]})",
     "/objects/0/components/0/fields/curve/1: two keys at time 0"},
    {"bad element deep in a list of records",
     R"({"objects": [{"components": [{"type": "TestEverything", "fields": {"rings": [{}, {"ring": "x"}]}}]}]})",
     "/objects/0/components/0/fields/rings/1/ring: expected integer, got \"x\""},
    {"dangling reference",
     R"({"objects": [{"components": [{"type": "TestEverything", "fields": {"object": {"ref": "/Nope"}}}]}]})",
     "/objects/0/components/0/fields/object: dangling reference: no object at /Nope"},
    {"ambiguous reference",
     R"({"objects": [{"name": "A", "children": [{"name": "X"}, {"name": "X"}],
        "components": [{"type": "TestEverything", "fields": {"object": {"ref": "/A/X"}}}]}]})",
     "/objects/0/components/0/fields/object: dangling reference: 2 objects at /A/X"},
    {"reference to a missing component",
     R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "fields": {"target": {"ref": "/A"}}}]}]})",
     "/objects/0/components/0/fields/target: dangling reference: no TestTarget component on /A"},
    {"any-component reference without a type",
     R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "fields": {"any": {"ref": "/A"}}}]}]})",
     "/objects/0/components/0/fields/any: this field holds any component"},
    {"relative reference path",
     R"({"objects": [{"name": "A", "components": [{"type": "TestEverything", "fields": {"object": {"ref": "A"}}}]}]})",
     "/objects/0/components/0/fields/object/ref: expected a path from the root"},
    {"misspelt object key", R"({"objects": [{"nmae": "A"}]})",
     "scenes/Bad.scene.json: /objects/0/nmae: unknown key \"nmae\" in an object"},
    {"layer out of range", R"({"objects": [{"layer": 40}]})",
     "/objects/0/layer: expected integer in 0..31, got 40"},
    {"name a path cannot reach", R"({"objects": [{"name": "a/b"}]})",
     "/objects/0/name: an object name cannot contain '/'"},
    {"missing template", R"({"objects": [{"instance": "Nope"}]})",
     "scenes/Bad.scene.json: /objects/0/instance: no template \"Nope\" (templates/Nope.json not found)"},
    {"template with a bad field", R"({"objects": [{"instance": "Broken"}]})",
     "templates/Broken.json: /components/0/fields/score: expected integer, got true"},
    {"template cycle through instances", R"({"objects": [{"instance": "CycleA"}]})",
     "templates/CycleB.json: /instance: template cycle: CycleA -> CycleB -> CycleA"},
    {"template cycle through a field", R"({"objects": [{"instance": "Self"}]})",
     "templates/Self.json: /components/0/fields/prefab/template: template cycle: Self -> Self"},
    {"override of an object the template lacks",
     R"({"objects": [{"instance": "Good", "overrides": [{"path": "Gun", "active": false}]}]})",
     "/objects/0/overrides/0/path: no object at ./Gun in template \"Good\""},
    {"override of a component the template lacks",
     R"({"objects": [{"instance": "Good", "overrides": [{"component": "TestEverything", "fields": {}}]}]})",
     "/objects/0/overrides/0/component: no TestEverything on the instance root of template \"Good\""},
    {"one field overridden twice",
     R"({"objects": [{"instance": "Good", "overrides": [
        {"component": "TestTarget", "fields": {"score": 1}},
        {"component": "TestTarget", "fields": {"head": null, "score": 2}}]}]})",
     "/objects/0/overrides/1/fields/score: field \"score\" of TestTarget is already set by an earlier "
     "override"},
    {"overrides on a plain object", R"({"objects": [{"overrides": []}]})",
     "/objects/0/overrides: only an instance has overrides"},
    {"sound name that leaves the resources", R"({"objects": [{"components": [{"type": "TestEverything",
        "fields": {"clip": {"clip": "../secret"}}}]}]})",
     "/objects/0/components/0/fields/clip/clip: resource name refused"},
};

// Every test starts with the scene "Running" live in the world and then tries to load something
// bad over it.
class MalformedTest : public ::testing::Test {
 protected:
  // The types and the file loader must be in place before the load at the end, which needs both to
  // turn Running.scene.json into a scene with a TestTarget.
  void SetUp() override {
    scenetest::registerTypes();
    eng::installSceneFileLoader();
    content.templ("Good", R"({"components": [{"type": "TestTarget"}], "children": [{"name": "Head"}]})");
    content.templ("Broken", R"({"components": [{"type": "TestTarget", "fields": {"score": true}}]})");
    // CycleA and CycleB instantiate each other, so loading either one has to come back to itself;
    // Self closes the loop through a prefab field instead of an instance.
    content.templ("CycleA", R"({"instance": "CycleB"})");
    content.templ("CycleB", R"({"instance": "CycleA"})");
    content.templ(
        "Self",
        R"({"components": [{"type": "TestEverything", "fields": {"prefab": {"template": "Self"}}}]})");
    content.scene("Running", R"({"objects": [{"name": "Marker", "components": [{"type": "TestTarget"}]}]})");
    // Asserted, because without a running scene the tests would have nothing to show as kept.
    ASSERT_TRUE(world.loadSceneNow("Running"));
  }

  // Checks the name and the content, since a failed load could keep the name and still empty the
  // scene or add objects to it. Exactly one root, and that root being Marker, rules out both.
  void expectRunningSceneKept() {
    EXPECT_EQ(world.activeScene().name(), "Running");
    ASSERT_EQ(world.activeScene().roots().size(), 1u);
    EXPECT_TRUE(world.find("/Marker"));
  }

  // Members are destroyed in reverse order, so the folder is removed and the global template cache
  // cleared while the world and its scene are still alive.
  eng::World world;
  scenetest::ContentFolder content;
};

// The world is shared by all the cases, so damage done by one bad file would also show in the
// cases after it.
TEST_F(MalformedTest, EachBadFileIsRejectedWithOneLineAndTheSceneKeepsRunning) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Overwrites the file of the previous case, so each load must read the text afresh from disk.
    content.scene("Bad", c.scene);
    // A new capture for each case keeps the count of one error line from adding up across the
    // loop.
    eng::LogCapture cap;
    EXPECT_FALSE(world.loadSceneNow("Bad"));
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_NE(cap.errors().front().find(c.expected), std::string::npos)
        << "logged: " << cap.errors().front() << "\nexpected: " << c.expected;
    expectRunningSceneKept();
  }
}

// Without the world there is no old scene to fall back on, so loadSceneText itself must not touch
// its target until the whole text is known to be good. The path is only a label for messages here:
// this test writes no such file.
TEST_F(MalformedTest, TheDirectLoaderLeavesTheGivenSceneAsItWas) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    eng::Scene scene("Target");
    scene.createObject("Before");
    std::vector<std::string> problems;
    EXPECT_FALSE(
        eng::loadSceneText(c.scene, "scenes/Bad.scene.json", scene, eng::TemplateCache::global(), problems));
    // One root named Before means that nothing was half added and nothing already there was
    // removed.
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots().front()->name(), "Before");
  }
}

// A lost sound is not worth a level: the scene loads, the field is empty (it plays nothing)
// and one line names the file, the field and the sound; the content checker still names it.
TEST_F(MalformedTest, AMissingSoundLoadsSilentWithOneLineAndTheCheckerNamesIt) {
  // Sound/Nope is a well-formed name with no file behind it, unlike "../secret" in the table,
  // which is refused as a name and fails the load.
  content.scene("Quiet", R"({"objects": [{"name": "Q", "components": [{"type": "TestEverything",
      "fields": {"clip": {"clip": "Sound/Nope"}}}]}]})");
  {
    eng::LogCapture cap;
    ASSERT_TRUE(world.loadSceneNow("Quiet"));
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_NE(cap.errors().front().find("scenes/Quiet.scene.json: /objects/0/components/0/fields/clip/clip: no "
                                        "usable sound \"Sound/Nope\" under resources/; it plays nothing"),
              std::string::npos)
        << cap.errors().front();
  }
  // The object is there and only its clip is null, so the rest of the component was still built.
  const auto* e = world.find("/Q")->getComponent<scenetest::Everything>();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->clip, nullptr);

  std::vector<std::string> problems;
  eng::Scene scene("Checked");
  {
    // While this object lives, a missing sound counts as a problem: almost the same text that
    // loaded above now makes loadSceneText return false. The block ends its effect before the
    // checks below.
    eng::ReadContext::CheckingAssets checking;
    EXPECT_FALSE(eng::loadSceneText(R"({"objects": [{"components": [{"type": "TestEverything",
        "fields": {"clip": {"clip": "Sound/Nope"}}}]}]})",
                                    "scenes/Quiet.scene.json", scene, eng::TemplateCache::global(), problems));
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems.front().find("fields/clip/clip: no usable sound \"Sound/Nope\""), std::string::npos);
}

// The nesting limit is tested twice, once in the scene text alone and once where only the copied
// template goes over it.
TEST_F(MalformedTest, MissingFileAndRefusedNamesAndDeepNesting) {
  // Taken while only Running is loaded and compared at the end, so components of half-built
  // objects that were never freed would show as a higher count.
  const std::size_t components = world.componentCount();
  std::string deep = R"({"objects": [)";
  // Each turn opens one object inside the children of the last, and the next loop closes them with
  // "]}". That gives 70 levels of well-formed JSON, so the depth limit of 64 is what refuses it
  // and not the parser.
  for (int i = 0; i < 70; ++i) deep += R"({"children": [)";
  for (int i = 0; i < 70; ++i) deep += "]}";
  deep += "]}";
  content.scene("Deep", deep);
  // Deep only once the template's ten levels are copied in.
  std::string tall = "{";
  // The opening brace is the template root and each of the 9 turns adds one child below it, which
  // makes ten levels.
  for (int i = 0; i < 9; ++i) tall += R"("children": [{)";
  for (int i = 0; i < 9; ++i) tall += "}]";
  content.templ("Tall", tall + "}");
  std::string tallAtDepth = R"({"objects": [)";
  // The 59 wrappers put the instance at level 60, within the limit. Its root takes that level and
  // the nine below it reach 69, so the depth must be checked as the template is copied in and not
  // only on the scene text.
  for (int i = 0; i < 59; ++i) tallAtDepth += R"({"children": [)";
  tallAtDepth += R"({"instance": "Tall"})";
  for (int i = 0; i < 59; ++i) tallAtDepth += "]}";
  content.scene("TallAtDepth", tallAtDepth + "]}");
  // The second name would leave the scenes folder, so it is refused as a name instead of being
  // reported as a file not found.
  const std::pair<const char*, const char*> cases[] = {
      {"Missing", "scenes/Missing.scene.json: file not found"},
      {"../escape", "scene name \"../escape\" refused"},
      {"Deep", "objects nested deeper than 64 levels"},
      {"TallAtDepth", "with template \"Tall\" here, objects nest deeper than 64 levels"},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    eng::LogCapture cap;
    EXPECT_FALSE(world.loadSceneNow(name));
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_NE(cap.errors().front().find(expected), std::string::npos) << cap.errors().front();
    expectRunningSceneKept();
  }
  // Compared after all four failures, so a leak in any of them shows.
  EXPECT_EQ(world.componentCount(), components);  // nothing of the failed builds is left behind
}

// Covers the two routes that load later than the call: loadScene, carried out by the step that
// follows, and loadSceneAsync, which reports through its operation object.
TEST_F(MalformedTest, FailedLoadAtTheEndOfAFrameAndAsynchronouslyKeepsTheScene) {
  // Index 6 is the "wrong value kind" case, whose JSON parses and whose fault lies in its fourth
  // object, so the failure comes from reading fields and not from the parser.
  content.scene("Bad", kCases[6].scene);
  eng::LogCapture cap;
  world.loadScene("Bad");
  world.step(0.016);
  expectRunningSceneKept();
  auto op = world.loadSceneAsync("Bad");
  // The bound of three steps turns an operation that never finishes into a failed check below
  // instead of an endless loop.
  for (int i = 0; i < 3 && !op->isDone(); ++i) world.step(0.016);
  EXPECT_TRUE(op->isDone());
  // A failed load also counts as done, so code waiting on isDone must ask failed as well.
  EXPECT_TRUE(op->failed());
  expectRunningSceneKept();
  // One line for each of the two failed loads; the capture spans both.
  EXPECT_EQ(cap.errors().size(), 2u);
}

}  // namespace
