// The frame built from scene components over the null device: which renderers each camera
// draws, the order of the passes, render textures before the screen, materials shared and
// instanced, particle start colours, and the UI overlay's mesh kept while nothing changes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "render_test_util.h"
#include "scene_fixture.h"

namespace eng::test {
namespace {

using SceneComponentsTest = SceneFixture;

// The cast makes the count an int, so it compares with the int expectations below without mixing
// signed and unsigned.
int drawsIn(const NullRenderDevice::RecordedPass& pass) { return static_cast<int>(pass.draws.size()); }

// Four boxes stay in the world while each case brings its own camera and mask. Bit n of the mask
// admits layer n: 1 << 3 lets in the two boxes on layer 3, and bits 31 and 8 together draw one
// box, since nothing sits on layer 31.
TEST_F(SceneComponentsTest, EachCameraDrawsTheLayersInItsCullingMask) {
  struct Case {
    const char* name;
    std::uint32_t mask;
    int expected;  // of the boxes on layers 0, 3, 3 and 8
  };
  const Case cases[] = {
      {"everything", 0xFFFFFFFFu, 4},
      {"nothing", 0u, 0},
      {"layer 3 only", 1u << 3, 2},
      {"layers 0 and 8", (1u << 0) | (1u << 8), 2},
      {"layers 31 and 8", (1u << 31) | (1u << 8), 1},
  };
  box("L0", {0, 0, 10}, 0);
  box("L3a", {1, 0, 10}, 3);
  box("L3b", {-1, 0, 10}, 3);
  box("L8", {0, 1, 10}, 8);
  for (const Case& c : cases) {
    Camera& cam = camera(std::string("Cam ") + c.name);
    cam.cullingMask(c.mask);
    draw();
    // An assertion rather than an expectation, because the next check indexes the first pass.
    ASSERT_EQ(device.lastFrame().size(), 1u) << c.name;
    EXPECT_EQ(drawsIn(device.lastFrame()[0]), c.expected) << c.name;
    // The camera has to go before the next case, or the next frame would hold two passes and the
    // size check above would stop the test.
    world.destroyNow(cam.sceneObject());
  }
}

// Two ways of hiding a box are tried at once: A loses only its renderer component, B its whole
// object. From three draws that leaves C alone. Enabling A again brings the count to two, because
// B's object is still inactive.
TEST_F(SceneComponentsTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  camera("MainCamera");
  MeshRenderer& a = box("A", {0, 0, 10});
  MeshRenderer& b = box("B", {1, 0, 10});
  box("C", {-1, 0, 10});
  draw();
  EXPECT_EQ(drawsIn(device.lastFrame()[0]), 3);
  a.enabled(false);
  b.sceneObject().setActive(false);
  draw();
  EXPECT_EQ(drawsIn(device.lastFrame()[0]), 1);
  a.enabled(true);
  draw();
  EXPECT_EQ(drawsIn(device.lastFrame()[0]), 2);
}

// The cameras are created out of order, with depths 2, -1, 0 and 2, and must run as Back, Mid,
// Near, Late. Near and Late share depth 2, so their order also shows that cameras of equal depth
// keep the order in which they were created.
TEST_F(SceneComponentsTest, PassesRunInDepthOrderWithTheirOwnClearColours) {
  // Colours tell the passes apart in what the device recorded.
  const struct {
    const char* name;
    float depth;
    Color color;
  } cams[] = {{"Near", 2, Color::red()},
              {"Back", -1, Color::green()},
              {"Mid", 0, Color::blue()},
              {"Late", 2, Color::white()}};
  for (const auto& c : cams) camera(c.name, {}, c.depth).backgroundColor(c.color);
  draw();
  const auto& passes = device.lastFrame();
  ASSERT_EQ(passes.size(), 4u);
  EXPECT_EQ(passes[0].setup.clearColor, Color::green());
  EXPECT_EQ(passes[1].setup.clearColor, Color::blue());
  EXPECT_EQ(passes[2].setup.clearColor, Color::red());
  EXPECT_EQ(passes[3].setup.clearColor, Color::white());
  EXPECT_EQ(renderer.stats().passes, 4);
}

// The depths are chosen against the expected order: the main camera has -10 and the scope 5, so
// sorting by depth alone would put the screen first. The scope pass must still lead, since the
// lens samples what that pass writes.
TEST_F(SceneComponentsTest, ACameraIntoARenderTextureDrawsFirstAndItsPictureShowsLater) {
  camera("MainCamera", {}, -10).backgroundColor(Color::blue());
  Camera& scope = camera("ScopeCamera", {0, 0, -20}, 5);
  auto target = RenderAssets::renderTexture("ScopeView", 256, 128);
  scope.targetTexture(target);
  // Only layer 2 is let in, so the scope sees its own box and not the lens on layer 0. That is why
  // its pass has exactly one draw.
  scope.cullingMask(1u << 2);
  box("Seen by the scope", {0, 0, 10}, 2);
  MeshRenderer& screen = box("Lens", {0, 0, 5}, 0, "Default-Unlit");
  // Going through material() sets the texture on the lens's own instance. Setting it on the shared
  // Default-Unlit would put the scope's picture on everything that uses that material.
  screen.material()->setMainTexture(target);

  draw();
  const auto& passes = device.lastFrame();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_FALSE(passes[0].setup.target.isScreen()) << "the render texture pass runs before the screen";
  EXPECT_EQ(passes[0].setup.targetWidth, 256);
  EXPECT_EQ(passes[0].setup.targetHeight, 128);
  EXPECT_EQ(drawsIn(passes[0]), 1);
  EXPECT_TRUE(passes[1].setup.target.isScreen());
  EXPECT_EQ(device.renderTargetSize(passes[0].setup.target), glm::ivec2(256, 128));
  // The lens on the screen samples the texture the scope pass filled.
  const TextureHandle filled = device.renderTargetTexture(passes[0].setup.target);
  bool shown = false;
  // The search covers every draw of the screen pass, so the check does not depend on where the
  // lens lands in the draw order.
  for (const auto& d : passes[1].draws) shown = shown || d.textures[0] == filled;
  EXPECT_TRUE(shown);
  // Asking for the name again gives the same texture; another size makes a new one, with a line.
  EXPECT_EQ(RenderAssets::renderTexture("ScopeView"), target);
  LogCapture log;
  EXPECT_NE(RenderAssets::renderTexture("ScopeView", 64, 64), target);
  EXPECT_TRUE(log.containsError("ScopeView"));
}

TEST_F(SceneComponentsTest, ACameraThatFeedsALensAlsoReachesTheScreenWhenAsked) {
  // This local hides the fixture's member of the same name inside the test body. The helper box()
  // is a fixture method and still places its object in the real World.
  Camera& world = camera("MainCamera");
  world.targetTexture(RenderAssets::renderTexture("LensView", 128, 64));
  box("Scenery", {0, 0, 10});
  draw();
  // Only a texture pass and the clear that keeps the UI off an old frame: nothing shows the world.
  ASSERT_EQ(device.lastFrame().size(), 2u);
  EXPECT_EQ(device.blits(), 0);

  // The camera keeps its texture target and the picture is copied to the screen afterwards. The
  // frame therefore shrinks from two passes to one, and the copy is counted as a blit instead of a
  // pass.
  world.blitToScreen(true);
  draw();
  ASSERT_EQ(device.lastFrame().size(), 1u) << "no clearing pass may wipe the copied picture";
  EXPECT_FALSE(device.lastFrame()[0].setup.target.isScreen());
  EXPECT_EQ(device.blits(), 1);
}

// Three boxes start on one shared material. Tinting A through material() must touch A alone, while
// tinting through sharedMaterial() must reach B and C but not A, which has its own instance by
// then.
TEST_F(SceneComponentsTest, AnInstanceIsTheRenderersOwnWhileTheSharedMaterialIsEveryones) {
  camera("MainCamera");
  MeshRenderer& a = box("A", {0, 0, 10});
  MeshRenderer& b = box("B", {1, 0, 10});
  MeshRenderer& c = box("C", {-1, 0, 10});
  ASSERT_EQ(a.sharedMaterial(), b.sharedMaterial());
  EXPECT_EQ(a.sharedMaterial()->name(), "Default-Material");
  // Reading sharedMaterial() must not create an instance; the first call to material() below does
  // that.
  EXPECT_FALSE(a.hasMaterialInstance());

  a.material()->setMainColor(Color::red());
  EXPECT_TRUE(a.hasMaterialInstance());
  EXPECT_EQ(a.material(), a.material()) << "one instance per renderer";
  EXPECT_EQ(a.material()->name(), "Default-Material (Instance)");
  EXPECT_EQ(a.sharedMaterial()->mainColor(), Color::white()) << "the instance never writes through";
  EXPECT_EQ(b.drawnMaterial()->mainColor(), Color::white());

  b.sharedMaterial()->setMainColor(Color::green());  // every user of the shared one sees it
  EXPECT_EQ(c.drawnMaterial()->mainColor(), Color::green());
  EXPECT_EQ(a.drawnMaterial()->mainColor(), Color::red());

  draw();
  std::vector<Color> drawn;
  // The tints are gathered from what the device recorded and then counted, so the test proves
  // which material each draw used without fixing the order of the draws. One red for A and two
  // greens for B and C are expected.
  for (const auto& d : device.lastFrame()[0].draws) drawn.push_back(d.material->mainColor());
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Color::red()), 1);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Color::green()), 2);

  // A new shared material drops the instance; the name switches back to the library's.
  auto own = std::make_shared<Material>("Own", "Unlit");
  // From here A has neither its red instance nor the default material. If the instance outlived
  // the assignment, drawnMaterial() would still return the red one.
  a.sharedMaterial(own);
  EXPECT_FALSE(a.hasMaterialInstance());
  EXPECT_EQ(a.drawnMaterial(), own);
  a.materialName("Default-Material");
  EXPECT_EQ(a.drawnMaterial(), b.sharedMaterial());
  // Puts back the white that the shared material had at the start of the test.
  b.sharedMaterial()->setMainColor(Color::white());
}

// Two renderers ask for the same unknown name over two frames, which gives four chances to log.
// One line is allowed, both must fall back to the same magenta material, and both are still drawn
// so that the mistake is visible on screen.
TEST_F(SceneComponentsTest, AMissingMaterialNameShowsMagentaWithOneLine) {
  LogCapture log;
  camera("MainCamera");
  MeshRenderer& a = box("A", {0, 0, 10}, 0, "NoSuchMaterial");
  MeshRenderer& b = box("B", {1, 0, 10}, 0, "NoSuchMaterial");
  draw();
  draw();
  EXPECT_EQ(a.drawnMaterial()->mainColor(), Color::magenta());
  EXPECT_EQ(b.drawnMaterial(), a.drawnMaterial());
  // Only lines that mention the missing name are counted, so an unrelated error cannot upset the
  // result.
  EXPECT_EQ(std::count_if(log.errors().begin(), log.errors().end(),
                          [](const std::string& l) { return l.find("NoSuchMaterial") != std::string::npos; }),
            1);
  EXPECT_EQ(drawsIn(device.lastFrame()[0]), 2);
}

TEST_F(SceneComponentsTest, ParticlesTakeTheStartColourOfTheMomentTheyAreEmitted) {
  SceneObject& o = world.createObject("Sparks");
  o.transform().position({0, 0, 10});
  ParticleSystem& ps = o.addComponent<ParticleSystem>();
  // With automatic play off and a lifetime of 10, the five particles from the two emit() calls are
  // the only ones there are.
  ps.playOnAwake(false);
  ps.startLifetime(10);
  ps.emit(3);
  ps.startColor(Color::red());
  ps.emit(2);
  const auto& particles = ps.simulation().particles();
  ASSERT_EQ(particles.size(), 5u);
  // The first three were emitted before startColor() changed and must stay white; the last two are
  // red. A colour looked up at draw time instead would turn all five red.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(particles[i].color, i < 3 ? Color::white() : Color::red()) << i;
  EXPECT_TRUE(near3(particles[0].position, {0, 0, 10}, 1e-4f)) << "emitted at the object";

  // Drawn as billboards with their colours, for the camera.
  camera("MainCamera");
  draw();
  ASSERT_EQ(drawsIn(device.lastFrame()[0]), 1);
  ASSERT_EQ(frame.items.size(), 1u);
  // Each particle is a quad of four vertices, so five particles make 20 vertices in one mesh and
  // one draw.
  EXPECT_EQ(frame.items[0].mesh->vertexCount(), 20u);
  EXPECT_EQ(frame.items[0].material->shader(), "Particles/Alpha");
}

TEST_F(SceneComponentsTest, ParticlesPlayOnAwakeWithTheirBurstAndStepOnTheGameClock) {
  SceneObject& o = world.createObject("Smoke");
  ParticleSystem& ps = o.addComponent<ParticleSystem>();
  EXPECT_EQ(ps.particleCount(), 0);
  ps.burstCount(4);
  ps.emissionRate(10);
  ps.startLifetime(0.5f);
  // The burst of 4 appears at once, before the clock has moved. The six steps that follow add 0.3
  // * 10 = 3 more, and none has reached its 0.5 s lifetime yet, which gives 7.
  ps.play();
  EXPECT_EQ(ps.particleCount(), 4);
  EXPECT_TRUE(ps.isPlaying());
  for (int i = 0; i < 6; ++i) world.step(0.05);  // 0.3 s at 10 a second
  EXPECT_EQ(ps.particleCount(), 7);
  ps.stop();
  // Twelve steps are 0.6 s, longer than the 0.5 s lifetime, so even a particle born just before
  // stop() has died. Stopping ends the emission but lets the living ones run out.
  for (int i = 0; i < 12; ++i) world.step(0.05);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isAlive());
}

TEST_F(SceneComponentsTest, LightAndRenderSettingsFillTheEnvironment) {
  camera("MainCamera");
  SceneObject& sun = world.createObject("Sun");
  sun.transform().eulerAngles({90, 0, 0});  // shining straight down
  Light& light = sun.addComponent<Light>();
  light.color(Color(1, 0.9f, 0.8f));
  light.intensity(1.5f);
  RenderSettings& settings = world.createObject("Settings").addComponent<RenderSettings>();
  settings.ambientLight(Color(0.2f, 0.2f, 0.3f));
  settings.fog(true);
  settings.fogStartDistance(100);
  settings.fogEndDistance(50);  // backwards: the end is kept past the start
  draw();
  // Read from the pass the device received, so the values are checked after they have travelled
  // from the components through the frame and the renderer.
  const RenderEnvironment& env = device.lastFrame()[0].setup.environment;
  EXPECT_TRUE(near3(env.lightDirection, {0, -1, 0}, 1e-4f));
  EXPECT_EQ(env.lightColor, Color(1, 0.9f, 0.8f));
  EXPECT_FLOAT_EQ(env.lightIntensity, 1.5f);
  EXPECT_EQ(env.ambient, Color(0.2f, 0.2f, 0.3f));
  EXPECT_TRUE(env.fog);
  // Just the order is checked, not the exact end: a start of 100 with an end of 50 must come out
  // with the end beyond the start.
  EXPECT_GT(env.fogEnd, env.fogStart);
}

TEST_F(SceneComponentsTest, ALineStripIsRebuiltOnlyWhenItsPointsOrTheViewerMove) {
  Camera& cam = camera("MainCamera");
  SceneObject& o = world.createObject("Trail");
  LineRenderer& line = o.addComponent<LineRenderer>();
  line.positions({{0, 0, 10}, {1, 0, 10}, {2, 1, 10}});
  line.startColor(Color::red());
  line.endColor(Color::blue());
  draw();
  ASSERT_EQ(frame.items.size(), 1u);
  // The mesh is held by reference over the later draws, which relies on the line renderer
  // refilling the same mesh object. The version number then tells whether it was refilled.
  const MeshData& strip = *frame.items[0].mesh;
  // Three points with two vertices each, one on either side of the line. The first vertex has the
  // start colour and the last the end colour.
  EXPECT_EQ(strip.vertexCount(), 6u);
  EXPECT_EQ(strip.colors().front(), Color::red());
  EXPECT_EQ(strip.colors().back(), Color::blue());
  const uint32_t version = strip.version();
  draw();
  EXPECT_EQ(strip.version(), version) << "nothing moved";
  // The points stay as they are and only the viewer moves. The strip is turned towards the camera,
  // so its vertices have to be worked out again.
  cam.transform().position({0, 5, 0});
  draw();
  EXPECT_NE(strip.version(), version);
  LogCapture log;
  // The line has three points, so index 7 does not exist and must be reported in the log.
  line.setPosition(7, {});
  EXPECT_TRUE(log.containsError("out of range"));
}

TEST_F(SceneComponentsTest, AnUnchangedUiOverlayKeepsItsMesh) {
  camera("MainCamera");
  // The frame is put together by hand instead of through draw(), so the test decides exactly which
  // quads change between two renders.
  RenderFrame f;
  f.screenWidth = 1280;
  f.screenHeight = 720;
  for (int i = 0; i < 50; ++i) f.ui.add(UiQuad::rect({i * 10.0f, 0}, {i * 10.0f + 8, 8}, Color::white()));
  renderer.render(f);
  EXPECT_EQ(renderer.stats().uiMeshRebuilds, 1);
  const int meshUploads = device.meshUploads();
  renderer.render(f);
  // The counter belongs to one render: it goes back to 0 when the quads are the same as last time,
  // and no mesh is uploaded either.
  EXPECT_EQ(renderer.stats().uiMeshRebuilds, 0);
  EXPECT_EQ(device.meshUploads(), meshUploads);
  EXPECT_EQ(renderer.stats().uiQuads, 50);
  // Changing only a colour leaves the number of quads at 50, so comparing counts would miss it.
  // Removing a quad further down covers a change of count.
  f.ui.quads[7].color = Color::red();
  renderer.render(f);
  EXPECT_EQ(renderer.stats().uiMeshRebuilds, 1);
  f.ui.quads.pop_back();
  renderer.render(f);
  EXPECT_EQ(renderer.stats().uiMeshRebuilds, 1);
  EXPECT_EQ(renderer.stats().uiQuads, 49);
}

TEST_F(SceneComponentsTest, AZeroSizedScreenDrawsNoScreenPassButStillFillsRenderTextures) {
  camera("MainCamera");
  Camera& scope = camera("Scope", {}, 1);
  scope.targetTexture(RenderAssets::renderTexture("Z", 64, 64));
  box("A", {0, 0, 10});
  // Called directly because draw() takes its size from Screen, which the fixture sets to 1280 x
  // 720. With 0 x 0 the main camera's pass drops out and the 64 x 64 texture pass remains.
  FrameBuilder::build(frame, 0, 0);
  renderer.render(frame);
  ASSERT_EQ(device.lastFrame().size(), 1u);
  EXPECT_FALSE(device.lastFrame()[0].setup.target.isScreen());
}

// The original already has a red instance when it is copied. The copy must not share that
// instance, or tinting one would tint both.
TEST_F(SceneComponentsTest, ACopiedRendererGetsItsOwnInstance) {
  camera("MainCamera");
  MeshRenderer& original = box("Original", {0, 0, 10});
  original.material()->setMainColor(Color::red());
  SceneObject* copy = world.instantiate(original.sceneObject());
  ASSERT_TRUE(copy);
  auto* copied = copy->getComponent<MeshRenderer>();
  ASSERT_TRUE(copied);
  // A copy made in code starts from the shared material; tinting it leaves the original alone.
  EXPECT_FALSE(copied->hasMaterialInstance());
  copied->material()->setMainColor(Color::blue());
  EXPECT_EQ(original.drawnMaterial()->mainColor(), Color::red());
  EXPECT_NE(copied->material(), original.material());
}

// The colour travels in the mesh's vertices and not in the material, so the checks look at the
// vertex colours for the tint and at the material for the texture and the queue.
TEST_F(SceneComponentsTest, ASpriteDrawsItsTextureTintedThroughVertexColours) {
  camera("MainCamera");
  auto texture = makeTexture(TextureData(64, 32, Color::white()), "Sprites/Test");
  SceneObject& o = world.createObject("Badge");
  o.transform().position({0, 0, 5});
  SpriteRenderer& sprite = o.addComponent<SpriteRenderer>();
  draw();
  EXPECT_TRUE(frame.items.empty()) << "no sprite, nothing drawn";
  // The empty rectangle selects the whole texture, as the width checked below shows: 64 / 32 = 2
  // units.
  sprite.sprite(std::make_shared<Sprite>(texture, PixelRect{}, glm::vec2(0.5f), 32.0f));
  sprite.color(Color::green());
  draw();
  ASSERT_EQ(frame.items.size(), 1u);
  // Copied, because the next draw() builds the frame's items again, while the mesh id is compared
  // across both frames.
  const DrawItem item = frame.items[0];
  EXPECT_EQ(item.material->mainTexture(), texture);
  EXPECT_EQ(item.material->renderQueue(), kTransparentQueue);
  EXPECT_EQ(item.mesh->colors().front(), Color::green());
  EXPECT_NEAR(item.mesh->bounds().size().x, 2.0f, 1e-4f);  // 64 pixels at 32 per unit
  EXPECT_EQ(drawsIn(device.lastFrame()[0]), 1);
  // A colour change refreshes the same mesh, so the GPU copy is updated rather than made anew.
  const uint64_t id = item.mesh->id();
  sprite.color(Color::red());
  draw();
  EXPECT_EQ(frame.items[0].mesh->id(), id);
  EXPECT_EQ(frame.items[0].mesh->colors().front(), Color::red());
}

}  // namespace
}  // namespace eng::test
