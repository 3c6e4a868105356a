// The sun's shadow maps on the null device: one depth pass per cascade of the quality level,
// before the camera passes, fitted to the main camera; only opaque lit things cast; the camera
// passes carry the maps; and the counters say what was drawn.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_generators.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"

namespace eng::test {
namespace {

class ShadowPassTest : public ::testing::Test {
 protected:
  ShadowPassTest() : renderer(device) {
    RenderQuality::level(QualityLevel::Medium);
    frame.screenWidth = 1280;
    frame.screenHeight = 720;
    frame.environment.shadows = true;
    frame.environment.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
    CameraPass cam;
    cam.name = "main";
    cam.isMain = true;
    cam.clear = ClearMode::Color;
    cam.cameraWorld = glm::translate(glm::mat4(1), {0, 2, -5});
    frame.passes = {cam};
  }
  ~ShadowPassTest() override { RenderQuality::level(RenderQuality::kTestLevel); }

  void add(std::string_view shader, glm::vec3 at) {
    DrawItem d;
    d.mesh = box;
    d.material = std::make_shared<Material>("m", std::string(shader));
    d.world = glm::translate(glm::mat4(1), at);
    frame.items.push_back(d);
  }
  int depthPasses() const {
    int n = 0;
    for (const auto& p : device.lastFrame()) n += p.setup.depthOnly;
    return n;
  }

  NullRenderDevice device;
  Renderer renderer;
  RenderFrame frame;
  std::shared_ptr<MeshData> box = std::make_shared<MeshData>(meshgen::box());
};

TEST_F(ShadowPassTest, EachCascadeIsADepthPassBeforeTheCameraAndOnlyOpaqueLitThingsCast) {
  add("Lit", {0, 0.5f, 5});
  add("Lit/DoubleSided", {2, 0.5f, 8});
  add("Lit/Transparent", {-2, 0.5f, 8});
  add("Unlit", {0, 3, 8});
  add("Particles/Additive", {1, 1, 6});
  add("Lit", {0, 0.5f, 900});  // beyond the shadows' reach and every cascade
  renderer.render(frame);
  const auto& passes = device.lastFrame();
  const int cascades = RenderQuality::settings().shadowCascades;
  ASSERT_EQ(cascades, 2);
  ASSERT_EQ(depthPasses(), cascades);
  for (int i = 0; i < cascades; ++i) {
    EXPECT_TRUE(passes[static_cast<size_t>(i)].setup.depthOnly);
    // The two lit boxes near the camera fall in both cascades: the near one is sharp, the far one
    // overlaps it so a shadow does not vanish at the split.
    EXPECT_EQ(passes[static_cast<size_t>(i)].draws.size(), 2u) << "cascade " << i;
  }
  EXPECT_EQ(renderer.stats().shadowCasters, 4);
  EXPECT_EQ(renderer.stats().shadowDrawCalls, 4);
  const auto& camera = passes[static_cast<size_t>(cascades)];
  EXPECT_FALSE(camera.setup.depthOnly);
  EXPECT_EQ(camera.setup.shadow.cascades, cascades);
  EXPECT_TRUE(camera.setup.shadow.map);
  EXPECT_GT(camera.setup.shadow.splits[1], camera.setup.shadow.splits[0]);
  EXPECT_LE(camera.setup.shadow.splits[1], frame.environment.shadowDistance + 0.01f);
  // The map counts in the texture memory: two cascades of 1024 x 1024 depth.
  EXPECT_GE(renderer.stats().textureBytes, int64_t{2048} * 1024 * 4);

  // A caster's map point: the near box's centre lands inside cascade 0's half of the atlas.
  const glm::vec4 p = camera.setup.shadow.matrices[0] * glm::vec4(0, 0.5f, 5, 1);
  EXPECT_GT(p.x, 0.0f);
  EXPECT_LT(p.x, 0.5f);
  EXPECT_GT(p.y, 0.0f);
  EXPECT_LT(p.y, 1.0f);
}

// A skinned body is culled where its pose puts it, not where its bind pose lies: an animal
// whose joints carried it far from its mesh's bounds still draws and casts, with its joints.
TEST_F(ShadowPassTest, ASkinnedItemIsDrawnAndCastsWhereItsPoseIsWithItsJoints) {
  const std::vector<glm::mat4> palette = {glm::translate(glm::mat4(1), {0, 0, 25})};
  add("Lit", {0, 0.5f, -20});  // bound behind the camera, posed 25 m ahead of it
  frame.items[0].joints = &palette;
  frame.items[0].boundsPad = 25.0f;
  renderer.render(frame);
  int drawn = 0, cast = 0;
  for (const auto& pass : device.lastFrame())
    for (const DrawCommand& d : pass.draws) {
      EXPECT_EQ(d.joints, &palette) << "every draw of it is posed";
      (pass.setup.depthOnly ? cast : drawn) += 1;
    }
  EXPECT_EQ(drawn, 1) << "seen by the camera";
  EXPECT_GE(cast, 1) << "its shadow is posed too";
}

TEST_F(ShadowPassTest, NoShadowsAtLowQualityOrFromALightThatCastsNone) {
  add("Lit", {0, 0.5f, 5});
  struct Case {
    const char* name;
    QualityLevel level;
    bool lightCasts;
    int passes;
  };
  for (const Case& c : {Case{"low quality", QualityLevel::Low, true, 0},
                        Case{"light without shadows", QualityLevel::High, false, 0},
                        Case{"high quality", QualityLevel::High, true, 3}}) {
    RenderQuality::level(c.level);
    frame.environment.shadows = c.lightCasts;
    renderer.render(frame);
    EXPECT_EQ(depthPasses(), c.passes) << c.name;
    EXPECT_EQ(renderer.stats().shadowCasters, c.passes) << c.name;
    EXPECT_EQ(device.lastFrame().back().setup.shadow.cascades, c.passes) << c.name;
  }
}

}  // namespace
}  // namespace eng::test
