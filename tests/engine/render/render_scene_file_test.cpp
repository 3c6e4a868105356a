// The render components from scene files: the shipped render test scene loads and builds
// the frame it promises headless, the fields write back and load the same, and bad
// content (missing texture or material names, bad render texture sizes) gets one line.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/template_cache.h"
#include "engine/scene/type_registry.h"
#include "scene_fixture.h"

namespace eng::test {
namespace {

// Puts the render components through the scene loader by two routes. Tests of a running scene go
// through world: load by name, step, draw, then read the passes the device recorded. Tests of the
// file format call load(), which parses text straight into a Scene that no world runs, and read
// the lines left in problems. Logged errors are a separate channel, caught by a LogCapture that
// has to exist before the load.
class RenderSceneFileTest : public SceneFixture {
 protected:
  RenderSceneFileTest() { installSceneFileLoader(); }

  // Loads text as a scene (not started); problems land in `problems`.
  bool load(std::string_view text, Scene& scene) {
    // The bad content cases load many times in one test and expect exactly one problem each, so
    // earlier lines must not linger.
    problems.clear();
    return loadSceneText(text, "scenes/Test.scene.json", scene, TemplateCache::global(), problems);
  }
  std::vector<std::string> problems;
};

TEST_F(RenderSceneFileTest, EveryRenderComponentIsRegisteredWithItsFields) {
  // Names are looked up as strings, the way a scene file gives them, so renaming a field fails
  // here. The check runs one way: a registered field absent from this table goes unnoticed.
  const std::pair<const char*, std::vector<const char*>> types[] = {
      {"Camera",
       {"fieldOfView", "nearClipPlane", "farClipPlane", "rect", "cullingMask", "depth", "clearFlags",
        "backgroundColor", "skyColors", "targetTexture", "isMainCamera"}},
      {"Light", {"color", "intensity"}},
      {"RenderSettings", {"ambientLight", "fog", "fogColor", "fogStartDistance", "fogEndDistance"}},
      {"MeshFilter", {"mesh"}},
      {"MeshRenderer", {"material", "colors", "textures", "sortingOrder"}},
      {"SpriteRenderer", {"sprite", "color", "material"}},
      {"ParticleSystem",
       {"startColor", "startSize", "startSpeed", "startLifetime", "emissionRate", "burstCount", "playOnAwake",
        "seed", "material"}},
      {"LineRenderer", {"positions", "startWidth", "endWidth", "startColor", "endColor", "useWorldSpace"}},
  };
  for (const auto& [name, fields] : types) {
    const TypeInfo* t = TypeRegistry::find(name);
    ASSERT_TRUE(t && t->isComponent()) << name;
    for (const char* f : fields) EXPECT_TRUE(t->field(f)) << name << "." << f;
  }
}

TEST_F(RenderSceneFileTest, TheRenderTestSceneBuildsItsFrameHeadless) {
  LogCapture log;
  ASSERT_TRUE(world.loadSceneNow("RenderTest"));
  world.step(1.0 / 60.0);
  // The streamed front() is evaluated only when the expectation fails, that is when there is a
  // line to show; on an empty list it would be undefined.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();

  Camera* main = Camera::main();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->sceneObject().name(), "MainCamera");
  Camera* scope = world.find("/ScopeCamera")->getComponent<Camera>();
  ASSERT_TRUE(scope->targetTexture());
  EXPECT_EQ(scope->targetSize(), glm::ivec2(256, 256));
  // The quad's material shows the very texture the scope camera fills.
  auto* quad = world.find("/ScopeScreen")->getComponent<MeshRenderer>();
  EXPECT_EQ(quad->drawnMaterial()->mainTexture(), scope->targetTexture());
  auto* box = world.find("/LitBox")->getComponent<MeshRenderer>();
  // The file colours this box through its renderer, which must make an instance of its own; the
  // shared material has to stay white, or its other users would be tinted too.
  EXPECT_TRUE(box->hasMaterialInstance());
  EXPECT_EQ(box->drawnMaterial()->shader(), "Lit");
  EXPECT_EQ(box->sharedMaterial()->mainColor(), Color::white()) << "the file's colour went to the instance";
  EXPECT_EQ(Light::main(), world.find("/Sun")->getComponent<Light>());
  ASSERT_TRUE(RenderSettings::current());

  draw();
  // The sun's shadow maps come first; the camera passes follow.
  std::vector<NullRenderDevice::RecordedPass> passes;
  for (const auto& p : device.lastFrame())
    if (!p.setup.depthOnly) passes.push_back(p);
  EXPECT_GT(device.lastFrame().size(), passes.size()) << "the sun casts shadows";
  ASSERT_GE(passes.size(), 3u);  // scope, main camera, UI overlay
  EXPECT_FALSE(passes[0].setup.target.isScreen());
  EXPECT_EQ(passes[0].draws.size(), 1u) << "the scope sees only its subject on layer 8";
  EXPECT_TRUE(passes[1].setup.target.isScreen());
  EXPECT_EQ(passes[1].draws.size(), 3u) << "box, strip and screen; not the scope's subject";
  EXPECT_GT(renderer.stats().uiQuads, 10);
  // A second frame of the same screen keeps the overlay's mesh.
  world.step(1.0 / 60.0);
  draw();
  // Stats cover a single frame, so zero means this draw reused the mesh the first draw built.
  EXPECT_EQ(renderer.stats().uiMeshRebuilds, 0);
}

// The rect gives only x and width and the sky only its top colour, so the rest must come from
// defaults. The test reaches objects by position, Cam as root 0 and Fx as root 1, so their order
// matters.
constexpr std::string_view kComponents = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "fields": {
     "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 300, "rect": {"x": 0.5, "width": 0.5},
     "cullingMask": 5, "depth": -2, "clearFlags": "DepthOnly", "backgroundColor": "#102030",
     "skyColors": {"top": [0, 0, 1]}, "isMainCamera": true,
     "targetTexture": {"renderTexture": "FileView", "width": 128, "height": 64, "depth": 16}}}]},
  {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {
     "startColor": [1, 0, 0], "burstCount": 12, "emissionRate": 0, "seed": 7, "material": "Default-Particle"}}]},
  {"name": "Trail", "components": [{"type": "LineRenderer", "fields": {
     "positions": [[0, 0, 0], [1, 2, 3]], "startWidth": 0.2, "useWorldSpace": false,
     "textures": [{"name": "_MainTex", "texture": {"texture": "Textures/RenderTest/Checker"}}]}}]}
]})";

TEST_F(RenderSceneFileTest, FieldsLoadAndWriteBackTheSame) {
  Scene first("First");
  ASSERT_TRUE(load(kComponents, first)) << problems.front();
  auto* cam = first.roots()[0]->getComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 35);
  EXPECT_FLOAT_EQ(cam->rect().x, 0.5f);
  EXPECT_FLOAT_EQ(cam->rect().height, 1.0f);
  EXPECT_EQ(cam->cullingMask(), 5u);
  EXPECT_EQ(cam->clearFlags(), ClearMode::DepthOnly);
  EXPECT_EQ(cam->skyColors().top, Color(0, 0, 1));
  // Giving one colour of the sky must leave the others at their defaults, taken here from a fresh
  // SkyColors rather than a copied number.
  EXPECT_EQ(cam->skyColors().horizon, SkyColors{}.horizon);
  ASSERT_TRUE(cam->targetTexture());
  EXPECT_EQ(cam->targetTexture()->depthBits(), 16);
  auto* fx = first.roots()[1]->getComponent<ParticleSystem>();
  EXPECT_EQ(fx->startColor(), Color::red());
  EXPECT_EQ(fx->burstCount(), 12);

  LogCapture log;
  const std::string written = writeSceneJson(first);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  Scene second("Second");
  ASSERT_TRUE(load(written, second)) << problems.front() << "\n" << written;
  // The comparison is with the first written text, not with kComponents, because the input may
  // spell a value differently from the writer, such as a colour as a hex string. Equal texts mean
  // that whatever the writer puts out survives a load.
  EXPECT_EQ(writeSceneJson(second), written);
  // The first scene is still alive and both files name FileView, so the second load has to find
  // the existing texture instead of making another.
  EXPECT_EQ(second.roots()[0]->getComponent<Camera>()->targetTexture(), cam->targetTexture())
      << "one render texture per name";
}

TEST_F(RenderSceneFileTest, BadRenderContentIsOneLine) {
  struct Case {
    const char* name;
    std::string fields;   // of a MeshRenderer, or a Camera when it names targetTexture
    const char* problem;  // empty: the file loads
    const char* logged;   // a line logged while loading (missing assets), or empty
  };
  // An asset that does not exist still lets the file load, while a malformed value makes the load
  // fail. The missing material row expects neither a problem nor a logged line; the next test
  // shows where its report comes.
  const Case cases[] = {
      {"missing texture shows magenta",
       R"("textures": [{"name": "_MainTex", "texture": {"texture": "Textures/NoSuchPicture"}}])", "",
       "Textures/NoSuchPicture"},
      {"missing material shows magenta", R"("material": "NoSuchMaterial")", "", ""},
      {"texture name leaving the folder", R"("textures": [{"texture": {"texture": "../secret"}}])", "refused",
       ""},
      {"texture given as a bare string", R"("textures": [{"texture": "Textures/Wood"}])", "expected", ""},
      {"render texture of size 0", R"("targetTexture": {"renderTexture": "Z", "width": 0, "height": 4})",
       "width", ""},
      {"render texture with an odd depth", R"("targetTexture": {"renderTexture": "Z", "depth": 8})", "depth",
       ""},
      {"render texture with a stray key", R"("targetTexture": {"renderTexture": "Z", "size": 4})",
       "unknown key", ""},
      {"unknown clear flag", R"("clearFlags": "Skybox")", "Skybox", ""},
  };
  for (const Case& c : cases) {
    // The component type follows from the field text: targetTexture or clearFlags picks Camera,
    // anything else MeshRenderer. A row with some other Camera field needs its key added here.
    const bool camera = c.fields.find("targetTexture") != std::string::npos ||
                        c.fields.find("clearFlags") != std::string::npos;
    // The clear flag row becomes one object A with one Camera whose only field is clearFlags. With
    // a single object and component, a problem's path starts with /objects/0/components/0, as
    // checked below.
    const std::string text = std::string(R"({"objects": [{"name": "A", "components": [{"type": ")") +
                             (camera ? "Camera" : "MeshRenderer") + R"(", "fields": {)" + c.fields + "}}]}]}";
    LogCapture log;
    Scene scene("Bad");
    const bool ok = load(text, scene);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(ok) << c.name << ": " << (problems.empty() ? "" : problems.front());
    } else {
      EXPECT_FALSE(ok) << c.name;
      ASSERT_EQ(problems.size(), 1u) << c.name;
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.name << ": " << problems[0];
      EXPECT_NE(problems[0].find("/objects/0/components/0/fields/"), std::string::npos) << problems[0];
    }
    if (std::string(c.logged).empty()) continue;
    EXPECT_TRUE(log.containsError(c.logged)) << c.name;
    EXPECT_EQ(log.errors().size(), 1u) << c.name;
  }
}

TEST_F(RenderSceneFileTest, AMissingMaterialInAFileIsReportedWhenTheSceneStarts) {
  LogCapture log;
  // Registers a builder under a name so that loadSceneNow can run inline text. The local problems
  // list hides the fixture's, which a lambda without captures cannot reach; its first line is
  // handed on through error.
  SceneRegistry::add("BadMaterial", [](Scene& scene, std::string& error) {
    std::vector<std::string> problems;
    bool ok = loadSceneText(R"({"objects": [{"name": "A", "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"mesh": {"generator": "box"}}}},
        {"type": "MeshRenderer", "fields": {"material": "Materials/Gone"}}]}]})",
                            "scenes/BadMaterial.scene.json", scene, TemplateCache::global(), problems);
    if (!ok) error = problems.front();
    return ok;
  });
  ASSERT_TRUE(world.loadSceneNow("BadMaterial"));
  // The registry is reached through static calls and outlives the fixture, so the entry is taken
  // out once the scene is loaded.
  SceneRegistry::remove("BadMaterial");
  EXPECT_TRUE(log.containsError("Materials/Gone"));
  EXPECT_EQ(world.find("/A")->getComponent<MeshRenderer>()->drawnMaterial()->mainColor(), Color::magenta());
}

}  // namespace
}  // namespace eng::test
