// Colliders placed by scene files: every kind and field reads, the mesh form is written back
// as it was given, and a description that cannot make a mesh rejects the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_generators.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/template_cache.h"

namespace eng {
namespace {

// A scene loader registered under the name "Colliders" parses whatever the fixture's text member
// holds when a load runs. A test either keeps this default or assigns its own JSON first, calls
// world.loadSceneNow, then checks raycasts, components, captured log errors or the JSON from
// writeSceneJson. The default lines four colliders up along +z for one ray from the origin, over a
// flat terrain at y = 0 for a downward ray.
constexpr const char* kScene = R"({"objects": [
  {"name": "Crate", "transform": {"position": [0, 0, 10]},
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "center": [0, 0, 1]}}]},
  {"name": "Rock", "transform": {"position": [0, 0, 20]},
   "components": [{"type": "MeshCollider", "fields": {"mesh": {"mesh": {"generator": "box", "size": [4, 4, 4]}}}}]},
  {"name": "Log", "transform": {"position": [0, 0, 30]},
   "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 6, "direction": "X"}}]},
  {"name": "Ball", "layer": 2, "transform": {"position": [0, 0, 40]},
   "components": [{"type": "SphereCollider", "fields": {"radius": 1}}]},
  {"name": "Ground", "components": [{"type": "MeshCollider", "fields": {
     "mesh": {"mesh": {"generator": "terrain", "size": [64, 64], "resolution": 16, "height": 0, "seed": 3}}}}]}
]})";

class ColliderSceneFile : public ::testing::Test {
 protected:
  ColliderSceneFile() {
    // The lambda holds the fixture's address and reads text at load time, so reassigning text
    // changes the next load. The destructor must remove it before that address goes stale.
    SceneRegistry::add("Colliders", [this](Scene& scene, std::string& error) {
      std::vector<std::string> problems;
      const bool ok =
          loadSceneText(text, "scenes/Colliders.scene.json", scene, TemplateCache::global(), problems);
      if (!ok) error = problems.empty() ? "failed" : problems.front();
      return ok;
    });
  }
  ~ColliderSceneFile() override { SceneRegistry::remove("Colliders"); }

  std::string text = kScene;
  World world;
};

TEST_F(ColliderSceneFile, EveryColliderKindLoadsAndIsHit) {
  ASSERT_TRUE(world.loadSceneNow("Colliders"));
  // Ball is on layer 2, which the default mask leaves out, so this asks for all layers. The ray
  // runs within Ground's own plane, and Ground is not expected among the four hits.
  const auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, kAllLayersMask);
  ASSERT_EQ(hits.size(), 4u);
  const char* names[] = {"Crate", "Rock", "Log", "Ball"};
  // Near faces along z: Crate's centre is 10 + 1 = 11, less half its size gives 10; Rock is 20 - 2
  // = 18; Log is 30 - 0.25 = 29.75; Ball is 40 - 1 = 39.
  const float z[] = {10, 18, 29.75f, 39};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(hits[i].object->name(), names[i]);
    EXPECT_NEAR(hits[i].point.z, z[i], 1e-4f);
  }
  EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}).size(), 3u) << "the ball is on layer 2";
  const auto ground = Physics::raycast({5, 10, 5}, {0, -1, 0});
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->object->name(), "Ground");
  EXPECT_NEAR(ground->point.y, 0.0f, 1e-4f);
  // A capsule along Y would also be entered at 29.75, so the ray alone cannot show that the
  // direction was read.
  EXPECT_EQ(world.find("/Log")->getComponent<CapsuleCollider>()->direction(), CapsuleDirection::X);
}

// The "mesh" field of the first component of a root object, as the writer wrote it.
nlohmann::json meshFieldOf(const std::string& written, const std::string& object) {
  const auto doc = nlohmann::json::parse(written);
  for (const auto& o : doc["objects"])
    if (o["name"] == object) return o["components"][0]["fields"]["mesh"];
  // This becomes a JSON string, neither null nor equal to a mesh object, so a missing object fails
  // the caller's check.
  return "no such object";
}

TEST_F(ColliderSceneFile, MeshDescriptionsAreWrittenBackAsGiven) {
  ASSERT_TRUE(world.loadSceneNow("Colliders"));
  const std::string written = writeSceneJson(world.activeScene());
  EXPECT_EQ(meshFieldOf(written, "Rock"),
            nlohmann::json::parse(R"({"mesh": {"generator": "box", "size": [4, 4, 4]}})"));
  EXPECT_EQ(
      meshFieldOf(written, "Ground"),
      nlohmann::json::parse(
          R"({"mesh": {"generator": "terrain", "size": [64, 64], "resolution": 16, "height": 0, "seed": 3}})"));
  // And the written text loads into the same colliders.
  text = written;
  // Four hits, not eight, also show that the first load's colliders no longer answer rays.
  ASSERT_TRUE(world.loadSceneNow("Colliders"));
  EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, kAllLayersMask).size(), 4u);
}

TEST_F(ColliderSceneFile, MeshTheFileCannotMakeRejectsTheFile) {
  struct Case {
    // A complete JSON value, with its own quotes if it is a string, because it is spliced
    // unescaped into the scene text.
    const char* mesh;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"mesh": {"generator": "teapot"}})", "unknown mesh generator \"teapot\""},
      {R"({"mesh": {"generator": "box", "size": [1, 2]}})", "takes 3 numbers"},
      {R"({"mesh": {"generator": "box", "colour": 1}})", "has no parameter \"colour\""},
      {R"({"mesh": {"generator": "terrain", "resolution": 100000}})", "a whole number in 1..1024"},
      {R"({"mesh": {"generator": "sphere", "segments": 7.5}})", "a whole number"},
      {R"({"mesh": {"generator": "sphere", "radius": "big"}})", "expected a number"},
      {R"({"mesh": {"size": [1, 1, 1]}})", "needs \"generator\""},
      {R"({"mesh": "Meshes/Nowhere"})", "no mesh named \"Meshes/Nowhere\""},
      {R"({"mesh": "../secret"})", "mesh name refused"},
      {R"({"mesh": 3})", "expected {\"mesh\""},
      {R"("box")", "expected {\"mesh\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh);
    text =
        std::string(
            R"({"objects": [{"name": "Bad", "components": [{"type": "MeshCollider", "fields": {"mesh": )") +
        c.mesh + "}}]}]}";
    // A new capture per case keeps earlier errors out of the count.
    LogCapture log;
    EXPECT_FALSE(world.loadSceneNow("Colliders"));
    // Stops the test before errors()[0] could be read from an empty list.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.containsError("/objects/0/components/0/fields/mesh")) << log.errors()[0];
    EXPECT_TRUE(log.containsError(c.reason)) << log.errors()[0];
  }
}

TEST_F(ColliderSceneFile, NamedMeshesAndNullLoad) {
  auto quad = std::make_shared<MeshData>(meshgen::plane({2, 2}));
  MeshAsset::registerMesh("Meshes/Quad", quad);
  text = R"({"objects": [
    {"name": "Named", "components": [{"type": "MeshCollider", "fields": {"mesh": {"mesh": "Meshes/Quad"}}}]},
    {"name": "None", "components": [{"type": "MeshCollider", "fields": {"mesh": null}}]}]})";
  ASSERT_TRUE(world.loadSceneNow("Colliders"));
  // Equal addresses show that the collider shares the registered mesh and holds no copy.
  EXPECT_EQ(world.find("/Named")->getComponent<MeshCollider>()->mesh().get(), quad.get());
  // Null is a valid value that leaves the collider without a mesh, whereas an unknown name fails
  // the load.
  EXPECT_FALSE(world.find("/None")->getComponent<MeshCollider>()->mesh());
  const std::string written = writeSceneJson(world.activeScene());
  EXPECT_EQ(meshFieldOf(written, "Named"), nlohmann::json::parse(R"({"mesh": "Meshes/Quad"})"));
  EXPECT_TRUE(meshFieldOf(written, "None").is_null());
  MeshAsset::unregisterMesh("Meshes/Quad");
}

}  // namespace
}  // namespace eng
