// The renderer over the null device: pass order, culling, sorting, resources and stats.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_generators.h"
#include "engine/render/null_render_device.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Drives the renderer with frames built by hand and reads back what reached the device, so no
// window or GPU is needed. A test fills frame, calls render, then looks at the passes and draws
// the null device recorded and at the stats. Passes are indexed in the order they ran, which need
// not be the order in frame.passes. The renderer and the frame live on through a test, so later
// renders show what is reused, while stats cover the latest render alone.
class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : renderer(device) {
    frame.screenWidth = 1280;
    frame.screenHeight = 720;
  }

  CameraPass camera(float depth = 0.0f, uint32_t mask = 0xFFFFFFFFu) {
    CameraPass p;
    p.name = "cam" + std::to_string(static_cast<int>(depth));
    p.depth = depth;
    p.cullingMask = mask;
    p.clear = ClearMode::Color;
    return p;  // at the origin looking along +z
  }
  // The items share one box mesh of 12 triangles unless a test swaps it. The layer is a number,
  // while a camera's cullingMask has one bit per layer, so layer 8 is seen through 1u << 8.
  DrawItem item(std::shared_ptr<const Material> m, glm::vec3 at, int layer = 0) {
    DrawItem d;
    d.mesh = box;
    d.material = std::move(m);
    d.world = glm::translate(glm::mat4(1), at);
    d.layer = layer;
    return d;
  }
  static std::shared_ptr<Material> material(const char* name, std::string_view shader) {
    return std::make_shared<Material>(name, std::string(shader));
  }
  const std::vector<DrawCommand>& draws(size_t pass) { return device.lastFrame().at(pass).draws; }

  // Must stay declared before renderer: members are built in this order and torn down in reverse,
  // and the renderer is constructed on the device.
  NullRenderDevice device;
  Renderer renderer;
  RenderFrame frame;
  std::shared_ptr<MeshData> box = std::make_shared<MeshData>(meshgen::box());
};

TEST_F(RendererTest, TexturePassesRunFirstThenScreenPassesByDepth) {
  auto rt = std::make_shared<RenderTexture>(320, 200);
  CameraPass a = camera(5), b = camera(-1), c = camera(10), d = camera(2);
  c.target = rt;
  d.target = rt;
  // By depth alone the order would be b, d, a, c. Putting texture targets ahead of the screen,
  // then sorting by depth within each group, gives the one expected below.
  frame.passes = {a, b, c, d};
  renderer.render(frame);
  const auto& passes = device.lastFrame();
  ASSERT_EQ(passes.size(), 4u);
  // d (texture, depth 2), c (texture, 10), b (screen, -1), a (screen, 5)
  EXPECT_FALSE(passes[0].setup.target.isScreen());
  EXPECT_FALSE(passes[1].setup.target.isScreen());
  EXPECT_TRUE(passes[2].setup.target.isScreen());
  EXPECT_TRUE(passes[3].setup.target.isScreen());
  EXPECT_EQ(passes[0].setup.targetWidth, 320);
  EXPECT_EQ(passes[2].setup.targetWidth, 1280);
  EXPECT_EQ(device.renderTargetSize(passes[0].setup.target), glm::ivec2(320, 200));
  EXPECT_EQ(renderer.stats().passes, 4);
}

TEST_F(RendererTest, CullingMaskAndFrustumDecideWhatEachCameraDraws) {
  auto m = material("M", kLitShader);
  constexpr int kGunLayer = 8;
  frame.items = {item(m, {0, 0, 5}), item(m, {0, 0, 6}, kGunLayer), item(m, {0, 0, -20}) /* behind */,
                 item(m, {500, 0, 5}) /* far off to the side */};
  frame.passes = {camera(0, ~(1u << kGunLayer)), camera(1, 1u << kGunLayer)};
  renderer.render(frame);
  EXPECT_EQ(draws(0).size(), 1u);
  EXPECT_EQ(draws(1).size(), 1u);
  // Only frustum rejects count as culled: the first camera loses the box behind it and the one to
  // the side. The four items turned away by a mask, one at the first camera and three at the
  // second, are not included. Two boxes of 12 triangles remain, hence 24.
  EXPECT_EQ(renderer.stats().culled, 2);
  EXPECT_EQ(renderer.stats().drawCalls, 2);
  EXPECT_EQ(renderer.stats().triangles, 24);
}

TEST_F(RendererTest, OpaqueSortsByStateAndTransparentBackToFront) {
  auto a = material("A", kLitShader), b = material("B", kLitShader);
  auto glass = material("Glass", kParticleAlphaShader);
  frame.items = {item(a, {0, 0, 5}), item(glass, {0, 0, 8}), item(b, {0, 0, 6}),     item(glass, {0, 0, 30}),
                 item(a, {0, 0, 7}), item(b, {0, 0, 8}),     item(glass, {0, 0, 15})};
  frame.passes = {camera()};
  renderer.render(frame);
  const auto& d = draws(0);
  ASSERT_EQ(d.size(), 7u);
  // Opaque first, grouped by material; the queue puts glass last, farthest first.
  EXPECT_EQ(d[0].material, d[1].material);
  EXPECT_EQ(d[2].material, d[3].material);
  EXPECT_NE(d[1].material, d[2].material);
  std::vector<float> glassDepth;
  for (size_t i = 4; i < 7; ++i) {
    EXPECT_EQ(d[i].material, glass.get());
    // The last column of the world matrix is the translation, so its z is the distance along the
    // view of a camera at the origin.
    glassDepth.push_back(d[i].world[3].z);
  }
  EXPECT_EQ(glassDepth, (std::vector<float>{30, 15, 8}));
  // Lit shader, A, B, then the particle shader with glass: 2 shader and 3 material switches.
  EXPECT_EQ(renderer.stats().shaderChanges, 2);
  EXPECT_EQ(renderer.stats().materialChanges, 3);
}

TEST_F(RendererTest, RenderTextureIsShownByALaterPassOfTheSameFrame) {
  auto rt = std::make_shared<RenderTexture>(640, 360, 24, "scope");
  auto lens = material("Lens", kUnlitShader);
  lens->setMainTexture(rt);
  CameraPass world = camera(0);
  world.target = rt;
  // Keeps the lens, on layer 8, out of the pass that fills rt; drawn there it would sample its own
  // target.
  world.cullingMask = 1u << 0;
  CameraPass gun = camera(1);
  gun.cullingMask = 1u << 8;
  frame.items = {item(material("Ground", kLitShader), {0, 0, 10}, 0), item(lens, {0, 0, 2}, 8)};
  // The gun pass is listed first, so the texture is filled in time only because the renderer
  // reorders the passes.
  frame.passes = {gun, world};
  renderer.render(frame);
  ASSERT_EQ(device.lastFrame().size(), 2u);
  RenderTargetHandle target = device.lastFrame()[0].setup.target;
  ASSERT_EQ(draws(1).size(), 1u);
  EXPECT_EQ(draws(1)[0].textures[0], device.renderTargetTexture(target));
  // Two empty handles would also compare equal, so the handle is checked to be a real one.
  EXPECT_TRUE(draws(1)[0].textures[0]);
}

TEST_F(RendererTest, MaterialShowingItsOwnTargetSamplesWhiteWithOneLine) {
  auto rt = std::make_shared<RenderTexture>(64, 64);
  auto mirror = material("Mirror", kUnlitShader);
  mirror->setMainTexture(rt);
  CameraPass p = camera();
  p.target = rt;
  frame.items = {item(mirror, {0, 0, 5})};
  frame.passes = {p};
  LogCapture cap;
  renderer.render(frame);
  renderer.render(frame);
  // The empty handle shows that rt was not bound. The clash occurs in both frames, yet the log
  // below holds one line.
  EXPECT_FALSE(draws(0)[0].textures[0]);
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("Mirror"));
}

TEST_F(RendererTest, BrokenMeshIsSkippedWithOneLineAndNullMaterialIsMagenta) {
  auto broken = std::make_shared<MeshData>();
  broken->setName("Broken");
  broken->setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  broken->setIndices({0, 1, 7});
  DrawItem bad = item(material("M", kUnlitShader), {0, 0, 5});
  bad.mesh = broken;
  DrawItem noMaterial = item(nullptr, {0, 0, 5});
  DrawItem noMesh = item(material("M", kUnlitShader), {0, 0, 5});
  noMesh.mesh = nullptr;
  frame.items = {bad, noMaterial, noMesh};
  frame.passes = {camera()};
  LogCapture cap;
  for (int i = 0; i < 3; ++i) renderer.render(frame);
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("Broken"));
  // Two in the last frame alone: the broken mesh and the item with no mesh. The latter adds no log
  // line, as the single error is about Broken.
  EXPECT_EQ(renderer.stats().skipped, 2);
  ASSERT_EQ(draws(0).size(), 1u);
  EXPECT_EQ(draws(0)[0].material->mainColor(), Color::magenta());
  // Mended content draws on the next frame.
  broken->setIndices({0, 1, 2});
  renderer.render(frame);
  EXPECT_EQ(draws(0).size(), 2u);
}

TEST_F(RendererTest, MeshesUploadOnceRefreshOnChangeAndFreeWhenGone) {
  auto m = material("M", kLitShader);
  auto temp = std::make_shared<MeshData>(meshgen::sphere());
  DrawItem a = item(m, {0, 0, 5});
  DrawItem b = item(m, {1, 0, 5});
  b.mesh = temp;
  frame.items = {a, b};
  frame.passes = {camera(0), camera(1)};
  renderer.render(frame);
  EXPECT_EQ(device.meshUploads(), 2);
  renderer.render(frame);
  EXPECT_EQ(device.meshUploads(), 2);
  temp->setColors(std::vector<Color>(temp->vertexCount(), Color::red()));
  renderer.render(frame);
  // One more upload for the changed mesh, while the live count stays at two: the new data replaces
  // the old instead of adding to it.
  EXPECT_EQ(device.meshUploads(), 3);
  EXPECT_EQ(device.liveMeshes(), 2);
  // The sphere has three owners: the item in the frame, b and temp. All must let go before the
  // data dies; the next render then frees the device copy, which works only if the renderer holds
  // no owning reference itself.
  frame.items.pop_back();
  b.mesh.reset();
  temp.reset();
  renderer.render(frame);
  EXPECT_EQ(device.liveMeshes(), 1);
}

TEST_F(RendererTest, MinimisedScreenSkipsScreenPassesButFillsTextures) {
  auto rt = std::make_shared<RenderTexture>(16, 16);
  CameraPass toTexture = camera();
  toTexture.target = rt;
  frame.passes = {camera(), toTexture};
  frame.ui.add(UiQuad::rect({0, 0}, {10, 10}, Color::white()));
  frame.screenWidth = 0;
  frame.screenHeight = 0;
  renderer.render(frame);
  ASSERT_EQ(device.lastFrame().size(), 1u);
  EXPECT_FALSE(device.lastFrame()[0].setup.target.isScreen());
}

TEST_F(RendererTest, CameraRectBecomesThePixelViewport) {
  CameraPass p = camera();
  p.params.rect = {0.5f, 0.25f, 0.5f, 0.5f};
  frame.passes = {p};
  renderer.render(frame);
  PixelRect v = device.lastFrame()[0].setup.viewport;
  EXPECT_EQ(v.x, 640);
  EXPECT_EQ(v.y, 180);
  EXPECT_EQ(v.width, 640);
  EXPECT_EQ(v.height, 360);
}

TEST_F(RendererTest, UiQuadsBatchByTextureMaterialAndClip) {
  auto t1 = makeTexture(TextureData(4, 4, Color::white()));
  auto t2 = makeTexture(TextureData(4, 4, Color::red()));
  auto gray = material("Gray", kUiGrayscaleShader);
  // Makes runs of 100, 100, 50 and 50 quads: t1, t2, t2 with gray, and the same with a clip. Each
  // change ends a batch. A quad takes 6 indices, so the batches start at 0, 600, 1200 and 1500.
  for (int i = 0; i < 300; ++i) {
    UiQuad q = UiQuad::rect({i, 0}, {i + 10, 10}, Color::white(), i < 100 ? t1 : t2);
    if (i >= 200) q.material = gray;
    if (i >= 250) {
      q.clipped = true;
      q.clip = {0, 0, 100, 100};
    }
    frame.ui.add(q);
  }
  renderer.render(frame);
  ASSERT_EQ(device.lastFrame().size(), 1u);
  EXPECT_TRUE(device.lastFrame()[0].setup.overlay);
  const auto& d = draws(0);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].indexCount, 600u);
  EXPECT_EQ(d[1].firstIndex, 600u);
  EXPECT_EQ(d[3].firstIndex, 1500u);
  EXPECT_EQ(d[3].indexCount, 300u);
  EXPECT_TRUE(d[3].scissor);
  EXPECT_EQ(d[2].shader, renderer.shaders().find(kUiGrayscaleShader));
  EXPECT_EQ(renderer.stats().uiQuads, 300);
}

TEST_F(RendererTest, BlitToScreenAndScreenshotWithoutPixels) {
  auto rt = std::make_shared<RenderTexture>(32, 32);
  CameraPass p = camera();
  p.target = rt;
  p.blitToScreen = true;
  frame.passes = {p};
  renderer.render(frame);
  EXPECT_EQ(device.blits(), 1);
  // Opened after the render, so the single error counted is the screenshot's; the null device has
  // no pixels to save.
  LogCapture cap;
  EXPECT_FALSE(renderer.saveScreenshot("/tmp/never_written.png"));
  EXPECT_EQ(cap.errors().size(), 1u);
}

TEST(RenderTexture, ZeroSizeIsRaisedToOnePixelWithOneLine) {
  LogCapture cap;
  RenderTexture rt(0, 0);
  EXPECT_EQ(rt.width(), 1);
  EXPECT_EQ(rt.height(), 1);
  EXPECT_EQ(rt.depthBits(), 24);
  // Both sizes were zero, yet the constructor reports them in one line.
  EXPECT_EQ(cap.errors().size(), 1u);
}

}  // namespace
}  // namespace eng
