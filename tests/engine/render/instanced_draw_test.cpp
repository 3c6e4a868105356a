// Instanced items on the null device: each copy culled by the view on its own, its level of
// detail picked by its distance from the viewer, one draw per level and part carrying the seen
// copies, the quality level thinning them, shadow maps drawing them, and the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_generators.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"

namespace eng::test {
namespace {

class InstancedDrawTest : public ::testing::Test {
 protected:
  InstancedDrawTest() : renderer(device) {
    RenderQuality::level(QualityLevel::High);  // every copy, distances as given
    frame.screenWidth = 1280;
    frame.screenHeight = 720;
    CameraPass cam;
    cam.name = "main";
    cam.isMain = true;
    cam.clear = ClearMode::Color;
    cam.params.farClip = 5000.0f;
    frame.passes = {cam};  // at the origin looking along +z
  }
  ~InstancedDrawTest() override { RenderQuality::level(RenderQuality::kTestLevel); }

  // Levels: near (box) to 50 m, mid (smaller box) to 200 m, far (quad) to 1000 m.
  InstancedItem trees(std::vector<glm::vec3> at) {
    InstancedItem item;
    auto lit = std::make_shared<Material>("Leaves", std::string(kLitShader));
    item.levels = {{{{nearMesh, lit}}, 50.0f}, {{{midMesh, lit}}, 200.0f}, {{{farMesh, lit}}, 1000.0f}};
    auto copies = std::make_shared<std::vector<glm::mat4>>();
    for (glm::vec3 p : at) copies->push_back(glm::translate(glm::mat4(1), p));
    item.copies = copies;
    item.localCentre = {0, 0, 0};
    item.localRadius = 1.0f;
    return item;
  }
  const std::vector<DrawCommand>& draws(size_t pass) { return device.lastFrame().at(pass).draws; }
  const DrawCommand* drawOf(size_t pass, const std::shared_ptr<MeshData>& mesh) {
    const MeshHandle h = renderer.resources().mesh(mesh);
    for (const DrawCommand& d : draws(pass))
      if (d.mesh == h) return &d;
    return nullptr;
  }
  static std::vector<glm::vec3> placesOf(const DrawCommand& d) {
    std::vector<glm::vec3> out;
    for (uint32_t i = 0; i < d.instanceCount; ++i) out.emplace_back(d.instances[i][3]);
    return out;
  }

  NullRenderDevice device;
  Renderer renderer;
  RenderFrame frame;
  std::shared_ptr<MeshData> nearMesh = std::make_shared<MeshData>(meshgen::box());
  std::shared_ptr<MeshData> midMesh = std::make_shared<MeshData>(meshgen::box({0.5f, 0.5f, 0.5f}));
  std::shared_ptr<MeshData> farMesh = std::make_shared<MeshData>(meshgen::plane({2.0f, 2.0f}));
};

TEST_F(InstancedDrawTest, EachCopyIsCulledAndDrawnAtTheLevelItsDistanceAsks) {
  frame.instanced = {trees({{0, 0, 10},       // near
                            {2, 0, 30},       // near
                            {0, 0, 120},      // mid
                            {10, 0, 600},     // far card
                            {0, 0, 1500},     // beyond every level
                            {0, 0, -20},      // behind the camera
                            {400, 0, 20}})};  // far off to the side
  renderer.render(frame);
  ASSERT_EQ(draws(0).size(), 3u) << "one draw per level seen";
  const DrawCommand* nearDraw = drawOf(0, nearMesh);
  const DrawCommand* midDraw = drawOf(0, midMesh);
  const DrawCommand* farDraw = drawOf(0, farMesh);
  ASSERT_TRUE(nearDraw && midDraw && farDraw);
  EXPECT_EQ(placesOf(*nearDraw), (std::vector<glm::vec3>{{0, 0, 10}, {2, 0, 30}}));
  EXPECT_EQ(placesOf(*midDraw), (std::vector<glm::vec3>{{0, 0, 120}}));
  EXPECT_EQ(placesOf(*farDraw), (std::vector<glm::vec3>{{10, 0, 600}}));
  const FrameStats& s = renderer.stats();
  EXPECT_EQ(s.instances, 4);
  EXPECT_EQ(s.instancedDraws, 3);
  EXPECT_EQ(s.culled, 3);
  EXPECT_EQ(s.triangles, 12 * 2 + 12 + static_cast<int>(farMesh->indices().size() / 3)) << "every copy's triangles are counted";
}

TEST_F(InstancedDrawTest, ACopyPartlyInViewIsKeptAndEveryPartOfALevelDraws) {
  InstancedItem item = trees({{0, 0, 10}});
  auto bark = std::make_shared<Material>("Bark", std::string(kLitShader));
  auto trunk = std::make_shared<MeshData>(meshgen::box({0.2f, 2.0f, 0.2f}));
  item.levels[0].parts.push_back({trunk, bark});
  // Its centre is just outside the left edge of the view; its sphere reaches in.
  const float halfWidth = std::tan(glm::radians(30.0f)) * 10.0f * 1280.0f / 720.0f;
  (*std::const_pointer_cast<std::vector<glm::mat4>>(item.copies))[0] =
      glm::translate(glm::mat4(1), {-halfWidth - 0.8f, 0, 10});
  item.localRadius = 2.0f;
  frame.instanced = {item};
  renderer.render(frame);
  ASSERT_EQ(draws(0).size(), 2u);
  EXPECT_EQ(drawOf(0, nearMesh)->instanceCount, 1u);
  EXPECT_EQ(drawOf(0, trunk)->instanceCount, 1u);
  EXPECT_EQ(renderer.stats().culled, 0);
}

TEST_F(InstancedDrawTest, LowerQualityDrawsAnEvenSubsetOfTheCopiesAndPullsTheLevelsIn) {
  std::vector<glm::vec3> row;
  for (int i = 0; i < 40; ++i) row.push_back({static_cast<float>(i % 8) - 4.0f, 0, 10.0f + 1.5f * static_cast<float>(i)});
  auto within = [&](float reach) {
    return static_cast<size_t>(std::count_if(row.begin(), row.end(), [&](glm::vec3 p) { return glm::length(p) <= reach; }));
  };
  frame.instanced = {trees(row)};
  renderer.render(frame);
  const std::vector<glm::vec3> all = placesOf(*drawOf(0, nearMesh));
  EXPECT_EQ(all.size(), within(50.0f)) << "copies beyond 50 m are the mid level";

  RenderQuality::level(QualityLevel::Low);
  renderer.render(frame);
  const DrawCommand* nearDraw = drawOf(0, nearMesh);
  ASSERT_TRUE(nearDraw);
  const std::vector<glm::vec3> some = placesOf(*nearDraw);
  // Half the copies at 60 % of the reach: near ones only to 30 m.
  EXPECT_GE(some.size(), within(30.0f) / 2 - 2);
  EXPECT_LE(some.size(), within(30.0f) / 2 + 2);
  for (glm::vec3 p : some) {
    EXPECT_LE(p.z, 30.0f);
    EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << "a copy the full density did not draw";
  }
}

TEST_F(InstancedDrawTest, CopiesCastShadowsAtTheLevelTheCameraSees) {
  RenderQuality::level(QualityLevel::Medium);
  frame.environment.shadows = true;
  frame.environment.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
  frame.passes[0].cameraWorld = glm::translate(glm::mat4(1), {0, 2, 0});
  frame.instanced = {trees({{0, 0, 8}, {3, 0, 60}})};
  renderer.render(frame);
  const auto& passes = device.lastFrame();
  int nearCopies = 0, midCopies = 0;
  const MeshHandle nearH = renderer.resources().mesh(nearMesh), midH = renderer.resources().mesh(midMesh);
  for (const auto& p : passes) {
    if (!p.setup.depthOnly) continue;
    for (const DrawCommand& d : p.draws) {
      EXPECT_GT(d.instanceCount, 0u);
      if (d.mesh == nearH) nearCopies += static_cast<int>(d.instanceCount);
      if (d.mesh == midH) midCopies += static_cast<int>(d.instanceCount);
    }
  }
  // At Medium the near level reaches 40 m: the copy at 60 m casts with the mid level.
  EXPECT_GE(nearCopies, 1);
  EXPECT_GE(midCopies, 1);
  EXPECT_EQ(renderer.stats().shadowCasters, nearCopies + midCopies);
}

TEST_F(InstancedDrawTest, AShaderThatCannotPlaceCopiesDrawsThemOneByOne) {
  InstancedItem item = trees({{0, 0, 10}, {1, 0, 12}});
  item.levels[0].parts[0].material = std::make_shared<Material>("Glow", std::string(kUnlitShader));
  frame.instanced = {item};
  renderer.render(frame);
  ASSERT_EQ(draws(0).size(), 2u);
  for (const DrawCommand& d : draws(0)) {
    EXPECT_EQ(d.instanceCount, 0u);
    EXPECT_GT(d.world[3].z, 9.0f) << "each draw placed at its copy";
  }
}

}  // namespace
}  // namespace eng::test
