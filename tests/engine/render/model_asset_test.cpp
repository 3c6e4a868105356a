// Models by resource name in scene files: the Model component builds the node tree as objects
// that draw, a mesh field bakes a model into one mesh, and a missing or broken file shows the
// stand-in with one line in a game run while the content checker names it.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/model_asset.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/model_component.h"
#include "engine/scene/content_check.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "gltf_fixture.h"
#include "render_test_util.h"
#include "scene_fixture.h"

namespace eng::test {
namespace {

class ModelAssetTest : public SceneFixture {
 protected:
  ModelAssetTest() {
    installSceneFileLoader();
    ModelAsset::clearCache();
    // A gun-like pair: a red body with a blue bolt under it, placed one unit along x.
    GltfBuilder b;
    b.doc["materials"] = {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}},
                          {{"name", "Blue"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 1}}}}}};
    b.triangleMesh(0);
    b.triangleMesh(1);
    b.doc["nodes"] = {{{"name", "Body"}, {"mesh", 0}, {"children", {1}}},
                      {{"name", "Bolt"}, {"mesh", 1}, {"translation", {1, 0, 0}}}};
    b.doc["scenes"] = {{{"nodes", {0}}}};
    std::filesystem::create_directories(content.dir() / "resources" / "Models");
    b.writeGlb((content.dir() / "resources" / "Models" / "Gun.glb").string());
    content.write("resources/Models/Broken.gltf", "{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [{\"mesh\": 9}]}");
  }
  ~ModelAssetTest() override { ModelAsset::clearCache(); }

  scenetest::ContentFolder content;
};

TEST_F(ModelAssetTest, TheModelComponentBuildsTheNodeTreeAsDrawingObjects) {
  content.scene("Range", R"({"objects": [
    {"name": "Cam", "transform": {"position": [0, 0, -5]}, "components": [{"type": "Camera"}]},
    {"name": "Gun", "components": [{"type": "Model", "fields": {"model": {"model": "Models/Gun"}}}]}]})");
  LogCapture log;
  ASSERT_TRUE(world.loadSceneNow("Range"));
  world.step(1.0 / 60.0);
  SceneObject* body = world.find("/Gun/Body");
  SceneObject* bolt = world.find("/Gun/Body/Bolt");
  ASSERT_TRUE(body && bolt);
  EXPECT_TRUE(near3(bolt->transform().localPosition(), {-1, 0, 0}, 1e-6f));
  MeshRenderer* r = bolt->getComponent<MeshRenderer>();
  ASSERT_TRUE(r && bolt->getComponent<MeshFilter>());
  EXPECT_EQ(r->sharedMaterial()->name(), "Models/Gun/Blue");
  EXPECT_EQ(r->sharedMaterial()->shader(), "Lit");
  draw();
  EXPECT_EQ(renderer.stats().drawCalls, 2);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();

  // A copy of a built model does not build its parts a second time.
  SceneObject* copy = world.instantiate(*world.find("/Gun"));
  ASSERT_TRUE(copy);
  world.step(1.0 / 60.0);
  EXPECT_EQ(copy->childCount(), 1u);
}

// A node of many copies becomes one object that draws them all, placed with its object, and a
// copy of the scene's object draws them too.
TEST_F(ModelAssetTest, ANodeOfCopiesDrawsThemAllWhereItsObjectStands) {
  GltfBuilder b;
  b.triangleMesh();
  const int t = b.floats({0, 0, 4, 2, 0, 6, -2, 0, 8}, "VEC3");
  b.doc["nodes"] = {{{"name", "Tufts"},
                     {"mesh", 0},
                     {"extensions", {{"EXT_mesh_gpu_instancing", {{"attributes", {{"TRANSLATION", t}}}}}}}}};
  b.doc["scenes"] = {{{"nodes", {0}}}};
  b.writeGlb((content.dir() / "resources" / "Models" / "Tufts.glb").string());
  content.scene("Meadow", R"({"objects": [
    {"name": "Cam", "transform": {"position": [0, 0, -5]}, "components": [{"type": "Camera"}]},
    {"name": "Growth", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "Model", "fields": {"model": {"model": "Models/Tufts"}}}]}]})");
  LogCapture log;
  ASSERT_TRUE(world.loadSceneNow("Meadow"));
  world.step(1.0 / 60.0);
  SceneObject* tufts = world.find("/Growth/Tufts");
  ASSERT_TRUE(tufts);
  EXPECT_FALSE(tufts->getComponent<MeshRenderer>()) << "not one object per copy";
  MeshInstances* copies = tufts->getComponent<MeshInstances>();
  ASSERT_TRUE(copies);
  draw();
  EXPECT_EQ(copies->copyCount(), 3u);
  EXPECT_EQ(renderer.stats().drawCalls, 1);
  EXPECT_EQ(renderer.stats().instances, 3);
  ASSERT_EQ(frame.instanced.size(), 1u);
  EXPECT_TRUE(near3(glm::vec3((*frame.instanced[0].copies)[1][3]), {-2, 1, 6}, 1e-5f)) << "mirrored, then lifted";

  SceneObject* again = world.instantiate(*tufts, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(again);
  world.step(1.0 / 60.0);
  draw();
  EXPECT_EQ(renderer.stats().instances, 6);
  // A copy of the model's own object finds its part already there and draws it once.
  ASSERT_TRUE(world.instantiate(*world.find("/Growth"), {-5, 0, 0}, glm::quat(1, 0, 0, 0)));
  world.step(1.0 / 60.0);
  draw();
  EXPECT_EQ(renderer.stats().instances, 9);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();

  // Baked into one mesh (a collider of the scatter), every copy is in it at its place.
  std::string problem;
  MeshAsset baked = MeshAsset::fromModel(ModelAsset::load("Models/Tufts"), "", &problem);
  ASSERT_TRUE(baked.data()) << problem;
  EXPECT_EQ(baked.data()->indices().size(), 9u);
  EXPECT_TRUE(near3(baked.data()->bounds().max, {2, 1, 8}, 1e-5f)) << "out to the farthest copy";
}

TEST_F(ModelAssetTest, AMeshFieldBakesTheModelIntoOneTintedMesh) {
  content.scene("Props", R"({"objects": [
    {"name": "Whole", "components": [{"type": "MeshFilter", "fields": {"mesh": {"mesh": {"model": "Models/Gun"}}}}]},
    {"name": "BoltOnly", "components": [{"type": "MeshFilter", "fields": {"mesh": {"mesh": {"model": "Models/Gun", "node": "Bolt"}}}}]}]})");
  ASSERT_TRUE(world.loadSceneNow("Props"));
  const MeshAsset& whole = world.find("/Whole")->getComponent<MeshFilter>()->mesh();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->triangleCount(), 2u);
  EXPECT_EQ(whole->validate(), "");
  // The bolt's vertices sit where its node puts them and carry its material's colour.
  EXPECT_TRUE(near3(whole->positions()[4], {-2, 0, 0}, 1e-6f));
  EXPECT_FLOAT_EQ(whole->colors()[0].r * whole->colors()[0].g, 0.0f);
  EXPECT_FLOAT_EQ(whole->colors()[4].r, 0.0f);
  EXPECT_FLOAT_EQ(whole->colors()[5].b, 1.0f);
  EXPECT_TRUE(near3(whole->computeNormals()[0], whole->normals()[0], 1e-5f));
  const MeshAsset& bolt = world.find("/BoltOnly")->getComponent<MeshFilter>()->mesh();
  ASSERT_TRUE(bolt);
  EXPECT_EQ(bolt->triangleCount(), 1u);
  EXPECT_TRUE(near3(bolt->positions()[1], {-1, 0, 0}, 1e-6f));  // relative to the bolt's own node
  EXPECT_EQ(bolt.modelNode(), "Bolt");
}

TEST_F(ModelAssetTest, MissingOrBrokenModelsStandInWithOneLineAndTheCheckerNamesThem) {
  content.scene("Holes", R"({"objects": [
    {"name": "D", "components": [{"type": "MeshFilter", "fields": {"mesh": {"mesh": {"model": "Models/Gun", "node": "Nope"}}}}]}]})");
  {
    LogCapture log;
    // A node the model lacks is a fault of the scene file itself: it does not load.
    EXPECT_FALSE(world.loadSceneNow("Holes"));
    EXPECT_TRUE(log.containsError("has no node \"Nope\""));
  }
  content.scene("Holes", R"({"objects": [
    {"name": "A", "components": [{"type": "Model", "fields": {"model": {"model": "Models/Nowhere"}}}]},
    {"name": "B", "components": [{"type": "Model", "fields": {"model": {"model": "Models/Nowhere"}}}]},
    {"name": "C", "components": [{"type": "Model", "fields": {"model": {"model": "Models/Broken"}}}]}]})");
  LogCapture log;
  ASSERT_TRUE(world.loadSceneNow("Holes"));
  world.step(1.0 / 60.0);
  int nowhereLines = 0;
  for (const auto& e : log.errors()) nowhereLines += e.find("Models/Nowhere") != std::string::npos;
  EXPECT_EQ(nowhereLines, 1);
  EXPECT_TRUE(log.containsError("Models/Broken"));
  Model* a = world.find("/A")->getComponent<Model>();
  EXPECT_TRUE(a->model().isStandIn());
  ASSERT_TRUE(world.find("/A/Missing"));
  EXPECT_EQ(world.find("/A/Missing")->getComponent<MeshRenderer>()->sharedMaterial()->mainColor(), Color::magenta());

  std::ostringstream out;
  EXPECT_GT(checkContent(content.dir(), out), 0);
  EXPECT_NE(out.str().find("model \"Models/Nowhere\" not loaded: no resources/Models/Nowhere.glb"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("Broken.gltf"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace eng::test
