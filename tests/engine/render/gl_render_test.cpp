// The OpenGL backend drawing real pixels. Needs a display (Xvfb in CI) or SDL's offscreen
// EGL driver; skipped cleanly when neither gives a GL 3.3 context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/render/font_cache.h"
#include "engine/render/gl_render_device.h"
#include "engine/render/image_io.h"
#include "engine/render/material.h"
#include "engine/render/mesh_generators.h"
#include "engine/render/renderer.h"
#include "engine/render/text_texture.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_runtime.h"

namespace eng {
namespace {

constexpr int kW = 320, kH = 240;

::testing::AssertionResult near(Rgba8 got, Color want, int tolerance = 4) {
  Rgba8 w = TextureData::toRgba8(want);
  int d = std::max({std::abs(got.r - w.r), std::abs(got.g - w.g), std::abs(got.b - w.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") vs expected ("
         << int(w.r) << ", " << int(w.g) << ", " << int(w.b) << ")";
}

class GlRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = new Window;
    WindowSettings s;
    s.width = kW;
    s.height = kH;
    s.hidden = true;
    s.vsync = false;
    s.highDpi = false;
    s.resizable = false;
    s.allowOffscreen = true;
    LogCapture quiet;  // "no display" is expected on some machines
    if (!window_->open(s)) return;
    device_ = GlRenderDevice::create().release();
  }
  // The window and device stay up until the process ends: closing a GL context makes Mesa drop
  // a few allocations on the floor, which the leak checker would blame on this test.
  void SetUp() override {
    if (!device_) {
      // Under the CI's virtual X server a missing context is a failure, not a skip.
      if (std::getenv("FARSHOT_REQUIRE_GL")) FAIL() << "no OpenGL 3.3 context under FARSHOT_REQUIRE_GL";
      GTEST_SKIP() << "no display / no OpenGL 3.3 context";
    }
    renderer = std::make_unique<Renderer>(*device_);
    glm::ivec2 size = window_->drawableSize();
    frame.screenWidth = size.x;
    frame.screenHeight = size.y;
    frame.environment.ambient = Color(0.2f, 0.2f, 0.2f);
    frame.environment.lightColor = Color::white();
    frame.environment.lightDirection = {0, 0, 1};  // from behind the camera onto what it sees
  }
  static std::string artefact(const char* name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
  }
  CameraPass camera(std::shared_ptr<RenderTexture> target, ClearMode clear = ClearMode::Color) {
    CameraPass p;
    p.name = "test";
    p.cameraWorld = glm::translate(glm::mat4(1), {0, 0, -5});
    p.params.fieldOfView = 60;
    p.clear = clear;
    p.clearColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    p.target = std::move(target);
    return p;
  }
  static DrawItem draw(std::shared_ptr<const MeshData> mesh, std::shared_ptr<const Material> material,
                       glm::mat4 world = glm::mat4(1)) {
    DrawItem d;
    d.mesh = std::move(mesh);
    d.material = std::move(material);
    d.world = world;
    return d;
  }
  TextureData read(const std::shared_ptr<RenderTexture>& rt) {
    TextureData px;
    EXPECT_TRUE(renderer->readPixels(rt, px));
    return px;
  }

  static inline Window* window_ = nullptr;
  static inline GlRenderDevice* device_ = nullptr;
  std::unique_ptr<Renderer> renderer;
  RenderFrame frame;
};

// What a lit pixel shows: the colour decoded to linear light, lit there, encoded again.
// `glint` is the matte highlight facing the light adds.
Color litDisplay(Color albedo, float light, float glint = 0.0f) {
  auto ch = [&](float c) { return std::pow(std::pow(c, 2.2f) * light + glint, 1.0f / 2.2f); };
  return {ch(albedo.r), ch(albedo.g), ch(albedo.b), 1.0f};
}

TEST_F(GlRender, LitBoxShowsLightAndAmbientOverTheClearColour) {
  auto rt = std::make_shared<RenderTexture>(128, 128);
  auto lit = std::make_shared<Material>("Crate", std::string(kLitShader));
  Color albedo(0.5f, 0.25f, 0.1f);
  lit->setMainColor(albedo);
  lit->setFloat("_Roughness", 1.0f);  // matte: no highlight to account for
  frame.items = {draw(std::make_shared<MeshData>(meshgen::box({2, 2, 2})), lit)};
  frame.passes = {camera(rt)};
  renderer->render(frame);
  TextureData px = read(rt);
  ASSERT_EQ(px.width(), 128);
  // Full light plus a little ambient: the palette colour itself, a shade brighter.
  EXPECT_TRUE(near(px.pixel(64, 64), litDisplay(albedo, 1.02f, 0.0045f), 5)) << "front face: full light and ambient";
  EXPECT_TRUE(near(px.pixel(2, 2), Color(0.1f, 0.2f, 0.3f))) << "corner: the clear colour";
  // Light at 60 degrees off the face normal gives half the diffuse, in linear light: the face
  // shows 0.73 of its colour, not half of it.
  frame.environment.lightDirection =
      glm::vec3(std::sin(glm::radians(60.0f)), 0, std::cos(glm::radians(60.0f)));
  renderer->render(frame);
  EXPECT_TRUE(near(read(rt).pixel(64, 64), litDisplay(albedo, 0.52f), 5));
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  savePng(read(rt), artefact("farshot_gl_lit_box.png"));
}

TEST_F(GlRender, ABentJointMovesTheSkinnedVerticesInTheLitShader) {
  // A bar across the view: its left half on joint 0, its right half on joint 1.
  auto rt = std::make_shared<RenderTexture>(128, 128);
  std::vector<glm::vec3> positions, normals;
  std::vector<uint32_t> indices;
  std::vector<glm::u16vec4> joints;
  std::vector<glm::vec4> weights;
  for (int half : {0, 1}) {
    const MeshData piece = meshgen::box({1.5f, 0.6f, 0.2f});
    const auto base = static_cast<uint32_t>(positions.size());
    for (size_t i = 0; i < piece.vertexCount(); ++i) {
      positions.push_back(piece.positions()[i] + glm::vec3(half ? 0.75f : -0.75f, 0, 0));
      normals.push_back(piece.normals()[i]);
      joints.push_back(glm::u16vec4(half, 0, 0, 0));
      weights.emplace_back(1, 0, 0, 0);
    }
    for (uint32_t i : piece.indices()) indices.push_back(base + i);
  }
  auto bar = std::make_shared<MeshData>();
  bar->setPositions(positions);
  bar->setNormals(normals);
  bar->setIndices(indices);
  bar->setSkin(joints, weights);
  auto lit = std::make_shared<Material>("Bar", std::string(kLitShader));
  lit->setMainColor(Color(0.8f, 0.8f, 0.8f));
  // Joint 1 raised 1.2 m: at 5 m with a 60 degree view that is 27 pixels of 128 up.
  const std::vector<glm::mat4> palette = {glm::mat4(1), glm::translate(glm::mat4(1), {0, 1.2f, 0})};
  frame.items = {draw(bar, lit)};
  frame.items[0].joints = &palette;
  frame.items[0].boundsPad = 1.2f;
  frame.passes = {camera(rt)};
  renderer->render(frame);
  TextureData px = read(rt);
  const Color clear(0.1f, 0.2f, 0.3f);
  const int left = 64 - 14, right = 64 + 14, raised = 64 + 27;
  EXPECT_FALSE(near(px.pixel(left, 64), clear, 20)) << "the left half stays where it was bound";
  EXPECT_TRUE(near(px.pixel(right, 64), clear, 20)) << "the right half left its bind pose";
  EXPECT_FALSE(near(px.pixel(right, raised), clear, 20)) << "the right half is up with its joint";
  savePng(px, artefact("farshot_gl_skinned_bar.png"));
  // The same mesh drawn without joints is its bind pose (the next draw leaves no pose behind).
  frame.items[0].joints = nullptr;
  renderer->render(frame);
  px = read(rt);
  EXPECT_FALSE(near(px.pixel(right, 64), clear, 20));
  EXPECT_TRUE(near(px.pixel(right, raised), clear, 20));
}

// Copies of one mesh drawn by one instanced draw each stand at their own place, and a plain
// draw in the same pass still stands at its own.
TEST_F(GlRender, InstancedCopiesStandWhereTheirMatricesPutThem) {
  auto rt = std::make_shared<RenderTexture>(128, 128);
  auto lit = std::make_shared<Material>("Leaves", std::string(kLitShader));
  const Color albedo(0.2f, 0.6f, 0.2f);
  lit->setMainColor(albedo);
  lit->setFloat("_Roughness", 1.0f);
  auto box = std::make_shared<MeshData>(meshgen::box({1, 1, 1}));
  InstancedItem item;
  item.levels = {{{{box, lit}}, 1000.0f}};
  item.copies = std::make_shared<std::vector<glm::mat4>>(std::vector<glm::mat4>{
      glm::translate(glm::mat4(1), {-1.6f, -1.2f, 0}), glm::translate(glm::mat4(1), {1.6f, -1.2f, 0})});
  item.localRadius = 0.9f;
  frame.instanced = {item};
  auto plain = std::make_shared<Material>("Crate", std::string(kLitShader));
  plain->setMainColor(Color(0.6f, 0.3f, 0.1f));
  plain->setFloat("_Roughness", 1.0f);
  frame.items = {draw(box, plain, glm::translate(glm::mat4(1), {0, 1.4f, 0}))};
  frame.passes = {camera(rt)};
  renderer->render(frame);
  TextureData px = read(rt);
  // 128 px over 2 * 5 * tan(30 deg) = 5.77 units: 22 px per unit from the centre.
  EXPECT_TRUE(near(px.pixel(64 - 35, 64 - 26), litDisplay(albedo, 1.02f, 0.0045f), 6)) << "left copy";
  EXPECT_TRUE(near(px.pixel(64 + 35, 64 - 26), litDisplay(albedo, 1.02f, 0.0045f), 6)) << "right copy";
  EXPECT_TRUE(near(px.pixel(64, 64 - 26), Color(0.1f, 0.2f, 0.3f))) << "between the copies: the clear colour";
  EXPECT_TRUE(near(px.pixel(64, 64 + 31), litDisplay(Color(0.6f, 0.3f, 0.1f), 1.02f, 0.0045f), 6)) << "the plain box";
  EXPECT_TRUE(near(px.pixel(64, 64), Color(0.1f, 0.2f, 0.3f))) << "nothing at the origin";
  EXPECT_EQ(renderer->stats().instances, 2);
  savePng(px, artefact("farshot_gl_instanced.png"));
}

// A point light brightens the face it is in front of, and nothing beyond its range.
TEST_F(GlRender, APointLightLightsWhatIsWithinItsRange) {
  auto rt = std::make_shared<RenderTexture>(64, 64);
  auto lit = std::make_shared<Material>("Wall", std::string(kLitShader));
  lit->setMainColor(Color(0.8f, 0.8f, 0.8f));
  lit->setFloat("_Roughness", 1.0f);
  frame.items = {draw(std::make_shared<MeshData>(meshgen::box({2, 2, 2})), lit)};
  frame.passes = {camera(rt)};
  frame.environment.ambient = Color::black();
  frame.environment.lightIntensity = 0.0f;
  renderer->render(frame);
  const Rgba8 dark = read(rt).pixel(32, 32);
  EXPECT_LT(dark.r, 8) << "no light at all: the face is black";
  frame.environment.pointLights[0] = {{0, 0, -2}, Color(1.0f, 0.8f, 0.6f), 1.0f, 3.0f};
  frame.environment.pointLightCount = 1;
  renderer->render(frame);
  const Rgba8 near = read(rt).pixel(32, 32);
  EXPECT_GT(near.r, 60) << "the light a metre in front of the face";
  EXPECT_GT(near.r, near.b) << "in the light's warm colour";
  frame.environment.pointLights[0].range = 0.9f;
  renderer->render(frame);
  EXPECT_LT(read(rt).pixel(32, 32).r, 8) << "the face is beyond the light's range";
}

TEST_F(GlRender, VertexColouredQuadFacesTheCameraWithItsCornerColours) {
  auto rt = std::make_shared<RenderTexture>(100, 100);
  auto quad = std::make_shared<MeshData>();
  // Clockwise from the top-left as the camera sees it; large enough to fill the view.
  quad->setPositions({{-4, 4, 0}, {4, 4, 0}, {4, -4, 0}, {-4, -4, 0}});
  quad->setColors({Color::red(), Color::green(), Color::blue(), Color::white()});
  quad->setIndices({0, 1, 2, 0, 2, 3});
  frame.items = {draw(quad, std::make_shared<Material>("VC", std::string(kUnlitShader)))};
  frame.passes = {camera(rt)};
  frame.passes[0].params.fieldOfView = 90;  // half height at 5 m is 5: the quad covers 80%
  renderer->render(frame);
  TextureData px = read(rt);
  // Near the corners the interpolated colour is dominated by the corner's own.
  auto dominant = [](Rgba8 p) {
    return p.r > p.g + 60 ? 'r' : p.g > p.r + 60 ? 'g' : p.b > p.r + 60 ? 'b' : 'w';
  };
  EXPECT_EQ(dominant(px.pixel(13, 86)), 'r');  // top-left
  EXPECT_EQ(dominant(px.pixel(86, 86)), 'g');  // top-right
  EXPECT_EQ(dominant(px.pixel(86, 13)), 'b');  // bottom-right
  Rgba8 bl = px.pixel(12, 12);
  EXPECT_GT(bl.r + bl.g + bl.b, 600);  // bottom-left is white
  savePng(px, artefact("farshot_gl_vertex_colours.png"));
}

TEST_F(GlRender, RenderTextureFilledThenShownOnAQuadInTheSameFrame) {
  auto scope = std::make_shared<RenderTexture>(64, 64, 24, "scope");
  auto screen = std::make_shared<RenderTexture>(128, 128);
  auto red = std::make_shared<Material>("Red", std::string(kUnlitShader));
  red->setMainColor(Color::red());
  auto lens = std::make_shared<Material>("Lens", std::string(kUnlitShader));
  lens->setMainTexture(scope);

  CameraPass world = camera(scope);
  world.clearColor = Color::green();
  world.cullingMask = 1u << 0;
  world.depth = 5;  // a texture pass still runs before every screen-like pass
  CameraPass gun = camera(screen);
  gun.cullingMask = 1u << 8;
  gun.depth = 10;
  gun.clearColor = Color::black();

  auto target = draw(std::make_shared<MeshData>(meshgen::box({1, 1, 1})), red);
  auto plane = std::make_shared<MeshData>();
  plane->setPositions({{-2, 2, 0}, {2, 2, 0}, {2, -2, 0}, {-2, -2, 0}});
  plane->setUvs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
  plane->setIndices({0, 1, 2, 0, 2, 3});
  auto lensItem = draw(plane, lens);
  lensItem.layer = 8;
  frame.items = {target, lensItem};
  frame.passes = {gun, world};
  renderer->render(frame);
  TextureData px = read(screen);
  EXPECT_TRUE(near(px.pixel(64, 64), Color::red())) << "the scope's picture: the red box in the middle";
  EXPECT_TRUE(near(px.pixel(64, 64 + 30), Color::green())) << "the scope's clear colour around it";
  EXPECT_TRUE(near(px.pixel(3, 3), Color::black())) << "outside the lens quad";
  savePng(px, artefact("farshot_gl_render_texture.png"));
}

TEST_F(GlRender, TextAndUiQuadsOnTheScreenAndTextInATexture) {
  FontCache fonts;
  FontFace& face = fonts.face(kLatinFontFamily, 32);
  if (face.empty()) GTEST_SKIP() << "no font installed";
  frame.passes = {camera(nullptr)};
  frame.ui.add(UiQuad::rect({10, 10}, {60, 40}, Color(1, 1, 0)));
  UiQuad clipped = UiQuad::rect({100, 10}, {200, 40}, Color(0, 1, 1));
  clipped.clipped = true;
  clipped.clip = {100, 0, 50, 100};  // only the left half shows
  frame.ui.add(clipped);
  TextSettings s;
  s.size = {300, 60};
  s.alignment = TextAnchor::MiddleLeft;
  frame.ui.addText(face, layoutText("Hit 10 中", face, s), {10, 150}, Color::white());
  renderer->render(frame);
  TextureData px;
  ASSERT_TRUE(renderer->readPixels(nullptr, px));
  std::string shot = artefact("farshot_gl_ui_text.png");
  EXPECT_TRUE(renderer->saveScreenshot(shot));
  window_->swap();

  EXPECT_TRUE(near(px.pixel(30, 25), Color(1, 1, 0)));
  EXPECT_TRUE(near(px.pixel(120, 25), Color(0, 1, 1)));
  EXPECT_TRUE(near(px.pixel(180, 25), Color(0.1f, 0.2f, 0.3f))) << "clipped away";
  int inked = 0;
  for (int y = 150; y < 210; ++y)
    for (int x = 10; x < 310; ++x) inked += px.pixel(x, y).r > 200 && px.pixel(x, y).b > 200;
  EXPECT_GT(inked, 150) << "the text left white pixels";

  // The screenshot file is top-down: read back (which flips again) it matches the screen.
  auto back = loadImage(shot);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->pixel(30, 25), px.pixel(30, 25));

  // The same text baked into a texture and drawn through a material.
  auto baked = makeTexture(renderTextTexture(face, "OK", {}, Color::white()));
  auto rt = std::make_shared<RenderTexture>(baked->width(), baked->height());
  auto label = std::make_shared<Material>("Label", std::string(kUiShader));
  label->setMainTexture(baked);
  RenderFrame f2;
  f2.screenWidth = frame.screenWidth;
  f2.screenHeight = frame.screenHeight;
  CameraPass p = camera(rt);
  p.clearColor = Color::black();
  p.params.orthographic = true;
  p.params.orthographicSize = 0.5f;
  auto quad = std::make_shared<MeshData>();
  float hw = 0.5f * static_cast<float>(baked->width()) / static_cast<float>(baked->height());
  quad->setPositions({{-hw, 0.5f, 0}, {hw, 0.5f, 0}, {hw, -0.5f, 0}, {-hw, -0.5f, 0}});
  quad->setUvs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
  quad->setIndices({0, 1, 2, 0, 2, 3});
  f2.items = {draw(quad, label)};
  f2.passes = {p};
  renderer->render(f2);
  TextureData bakedPx = read(rt);
  int match = 0, total = 0;
  for (int y = 0; y < bakedPx.height(); ++y)
    for (int x = 0; x < bakedPx.width(); ++x) {
      bool want = baked->data().pixel(x, y).a > 200, got = bakedPx.pixel(x, y).r > 200;
      total += want;
      match += want && got;
    }
  EXPECT_GT(total, 20);
  EXPECT_GT(match, total * 9 / 10) << "the baked text shows where it was drawn, the right way up";
  savePng(bakedPx, artefact("farshot_gl_baked_text.png"));
}

TEST_F(GlRender, ABoxShadowsTheGroundOnTheFarSideFromTheSun) {
  auto rt = std::make_shared<RenderTexture>(128, 128);
  auto grass = std::make_shared<Material>("Grass", std::string(kLitShader));
  grass->setMainColor(Color(0.4f, 0.6f, 0.3f));
  frame.items = {draw(std::make_shared<MeshData>(meshgen::plane({12, 12})), grass),
                 draw(std::make_shared<MeshData>(meshgen::box()), grass, glm::translate(glm::mat4(1), {0, 1, 0}))};
  // Looking straight down from 8 m, the sun low in the -x sky: the shadow falls towards +x.
  CameraPass p = camera(rt);
  p.isMain = true;
  p.cameraWorld = glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, -1, 0, 0), glm::vec4(0, 8, 0, 1));
  frame.passes = {p};
  frame.environment.shadows = true;
  frame.environment.lightDirection = glm::normalize(glm::vec3(1, -1, 0));
  renderer->render(frame);
  TextureData px = read(rt);
  const Rgba8 shadowed = px.pixel(82, 64), sunny = px.pixel(36, 64), beside = px.pixel(82, 100);
  EXPECT_LT(shadowed.g * 10, sunny.g * 6) << "ground behind the box is in its shadow";
  EXPECT_TRUE(near(beside, Color(sunny.r / 255.0f, sunny.g / 255.0f, sunny.b / 255.0f), 3))
      << "ground beside the shadow is as lit as open ground";
  EXPECT_EQ(renderer->stats().shadowCasters, 4);  // both, in each of two cascades
  savePng(px, artefact("farshot_gl_shadow.png"));
}

TEST_F(GlRender, SkyClearRunsFromHorizonToTop) {
  auto rt = std::make_shared<RenderTexture>(64, 64);
  CameraPass p = camera(rt, ClearMode::Sky);
  p.cameraWorld = glm::mat4(1);
  frame.passes = {p};
  // No sun glow and no clouds: the gradient alone (and the haze at the horizon).
  frame.environment.lightColor = Color::black();
  frame.environment.cloudCover = 0.0f;
  renderer->render(frame);
  TextureData px = read(rt);
  // Each row looks up by its own angle; the gradient runs in linear light with the square root
  // of its height, and the air brightens it towards the horizon.
  auto lin = [](Color c) { return glm::pow(glm::vec3(c.r, c.g, c.b), glm::vec3(2.2f)); };
  auto expected = [&](int row) {
    float ndc = 2.0f * (static_cast<float>(row) + 0.5f) / 64.0f - 1.0f;
    float y = ndc * std::tan(glm::radians(30.0f));
    float h = y / std::sqrt(1.0f + y * y);
    glm::vec3 c = h >= 0 ? glm::mix(lin(p.sky.horizon), lin(p.sky.top), std::sqrt(h))
                         : glm::mix(lin(p.sky.horizon), lin(p.sky.ground), std::min(-h * 4.0f, 1.0f));
    c = glm::mix(c, lin(p.sky.horizon) * 1.08f, std::exp(-std::fabs(h) * 10.0f) * 0.5f);
    c = glm::min(c, glm::vec3(0.75f)) + 0.25f * (1.0f - glm::exp(-glm::max(c - 0.75f, 0.0f) * 4.0f));
    c = glm::pow(c, glm::vec3(1.0f / 2.2f));
    return Color(c.x, c.y, c.z, 1.0f);
  };
  for (int row : {0, 20, 31, 32, 45, 63})
    EXPECT_TRUE(near(px.pixel(32, row), expected(row), 4)) << "row " << row;
  EXPECT_LT(px.pixel(32, 63).r, px.pixel(32, 32).r);
}

TEST_F(GlRender, BrokenShaderLogsNameAndMessageAndDrawsAsUnlit) {
  ShaderDesc bad = renderer->shaders().at(ShaderLibrary::kUnlit);
  bad.name = "Custom/Broken";
  bad.fragmentSource = "out vec4 fragColor;\nvoid main() { fragColor = undefinedThing; }\n";
  renderer->shaders().add(bad);
  auto m = std::make_shared<Material>("Oops", "Custom/Broken");
  m->setMainColor(Color::blue());
  auto rt = std::make_shared<RenderTexture>(32, 32);
  frame.items = {draw(std::make_shared<MeshData>(meshgen::box({3, 3, 3})), m)};
  frame.passes = {camera(rt)};
  LogCapture cap;
  renderer->render(frame);
  renderer->render(frame);
  ASSERT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("Custom/Broken"));
  EXPECT_TRUE(cap.containsError("undefinedThing")) << cap.errors()[0];
  EXPECT_TRUE(near(read(rt).pixel(16, 16), Color::blue()));
}

TEST_F(GlRender, EveryBuiltinShaderAlsoBuildsAsGlslEs) {
  ShaderLibrary lib;
  for (int i = 0; i < lib.size(); ++i) {
    for (GlslDialect d : {GlslDialect::Desktop330, GlslDialect::Es300}) {
      std::string message;
      EXPECT_TRUE(device_->compiles(lib.at(i), d, &message)) << lib.at(i).name << ": " << message;
    }
  }
  std::string message;
  EXPECT_TRUE(device_->compiles(skyClearShader(), GlslDialect::Es300, &message)) << message;
}

TEST_F(GlRender, ViewportRectsClearOnlyTheirPartAndTheScreenshotIsTopDown) {
  CameraPass top = camera(nullptr);
  top.params.rect = {0, 0.5f, 1, 0.5f};
  top.clearColor = Color::red();
  CameraPass bottom = camera(nullptr);
  bottom.params.rect = {0, 0, 1, 0.5f};
  bottom.clearColor = Color::blue();
  frame.passes = {top, bottom};
  renderer->render(frame);
  std::string shot = artefact("farshot_gl_halves.png");
  ASSERT_TRUE(renderer->saveScreenshot(shot));
  window_->swap();
  auto image = loadImage(shot);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), frame.screenWidth);
  EXPECT_TRUE(near(image->pixel(5, 5), Color::blue())) << "bottom of the screen";
  EXPECT_TRUE(near(image->pixel(5, image->height() - 5), Color::red())) << "top of the screen";
}

// A list inside a masked frame: the part of a row that leaves the frame is not drawn, and the
// frame's own picture still shows around it. Built as the game builds UI, through a canvas.
TEST_F(GlRender, MaskedChildPixelsOutsideTheMaskAreNotDrawn) {
  Screen::setResolution(frame.screenWidth, frame.screenHeight);
  World world;
  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>();  // no scaler: one unit per pixel
  auto place = [](SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                  Color color) -> SceneObject& {
    SceneObject& o = parent.createChild(name);
    auto& r = o.addComponent<RectTransform>();
    r.anchors({0, 0}, {0, 0});
    r.pivot({0, 0});
    r.anchoredPosition(at);
    r.sizeDelta(size);
    o.addComponent<Image>().color(color);
    return o;
  };
  SceneObject& list = place(canvas, "List", {40, 40}, {100, 100}, Color(0.2f, 0.2f, 0.2f));
  list.addComponent<RectMask>();
  place(list, "Row", {40, 20}, {150, 40}, Color::red());  // 80..230 x 60..100 on screen
  world.step(1.0 / 60.0);

  frame.passes = {camera(nullptr)};
  collectUiDrawList(frame.ui);
  renderer->render(frame);
  TextureData px;
  ASSERT_TRUE(renderer->readPixels(nullptr, px));
  savePng(px, artefact("farshot_gl_mask.png"));
  window_->swap();
  Screen::reset();

  EXPECT_TRUE(near(px.pixel(100, 80), Color::red())) << "the row inside the frame";
  EXPECT_TRUE(near(px.pixel(136, 80), Color::red())) << "the row at the frame's right edge";
  EXPECT_TRUE(near(px.pixel(60, 60), Color(0.2f, 0.2f, 0.2f))) << "the frame around the row";
  for (glm::ivec2 outside : {glm::ivec2(145, 80), glm::ivec2(200, 80), glm::ivec2(228, 62)})
    EXPECT_TRUE(near(px.pixel(outside.x, outside.y), Color(0.1f, 0.2f, 0.3f)))
        << "clipped away at " << outside.x << "," << outside.y;
}

}  // namespace
}  // namespace eng
