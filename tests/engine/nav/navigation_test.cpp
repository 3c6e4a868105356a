// The scene's navigation mesh as Navigation builds it from NavMeshSource components: at
// scene load, from meshes and colliders, with the scene's settings, through the caches; and
// the scenes that have nothing to build from.
#include "engine/nav/navigation.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "nav_scene_fixture.h"
#include "nav_test_scene.h"

namespace eng {
namespace {

using test::NavSceneFixture;

// The fixture registers "FloorWithWall" and empties both the disk folder and the memory cache
// before each test, so the first load of that scene is a true build.
class NavigationTest : public NavSceneFixture {};

TEST_F(NavigationTest, SceneLoadBuildsTheMeshFromItsSources) {
  installNavigation();
  ASSERT_TRUE(world.loadSceneNow("FloorWithWall"));
  // Read before any query, because a query may run a build itself, as later tests rely on, and
  // would hide a load that had built nothing.
  const NavBuildInfo built = Navigation::lastBuild();
  EXPECT_EQ(built.source, NavBuildSource::Built) << "built at the load, before any question";
  // The ground and the wall. The object that carries the settings is not a source.
  EXPECT_EQ(built.sources, 2u);
  // A box has six faces of two triangles each.
  EXPECT_EQ(built.triangles, 2u + 12u) << "the plane's two triangles and the wall's box";
  EXPECT_TRUE(Navigation::hasVertices());

  // The wall is cut out: the way round it is longer than straight through.
  const auto path = Navigation::findPath({0, 0, -10}, {0, 0, 10});
  ASSERT_GE(path.size(), 3u);
  // Straight through would be 20, and the shortest way round a wall end is about 28.3, so 25
  // separates the two.
  EXPECT_GT(test::pathLength(path), 25.0f);
  EXPECT_NEAR(path.back().z, 10.0f, 0.1f);
  // The nearest walkable point is 1 unit off: half the wall's thickness plus the agent radius. A
  // reach of 0.4 cannot get there.
  EXPECT_FALSE(Navigation::samplePosition({0, 0, 0}, 0.4f)) << "no mesh inside the wall";
  EXPECT_FALSE(Navigation::debugTriangles().empty());
}

TEST_F(NavigationTest, NearestWalkablePointWithinTenVersusThirty) {
  ASSERT_TRUE(world.loadSceneNow("FloorWithWall"));
  // 15 units beyond the floor's edge (x = 20, less the agent radius).
  const glm::vec3 far{35, 0, 0};
  // The walkable edge lies at x = 19.5, which is 15.5 from the point: out of reach with 10 and
  // well within 30.
  EXPECT_FALSE(Navigation::samplePosition(far, 10.0f, 1u));
  const auto near = Navigation::samplePosition(far, 30.0f, 1u);
  ASSERT_TRUE(near);
  EXPECT_NEAR(near->x, 19.5f, 0.3f);
  EXPECT_NEAR(near->z, 0.0f, 0.3f);
  EXPECT_LE(glm::distance(*near, far), 30.0f);
  EXPECT_FALSE(Navigation::samplePosition(far, 30.0f, 1u << 3)) << "nothing walkable in area 3";
}

TEST_F(NavigationTest, SecondLoadOfTheSameSceneDoesNotRebuild) {
  ASSERT_TRUE(world.loadSceneNow("FloorWithWall"));
  ASSERT_TRUE(Navigation::hasVertices());
  const NavBuildInfo first = Navigation::lastBuild();
  EXPECT_EQ(first.source, NavBuildSource::Built);

  ASSERT_TRUE(world.loadSceneNow("FloorWithWall"));
  EXPECT_TRUE(Navigation::hasVertices());
  // The same content gives the same key, so the mesh still held in memory is used and the file is
  // not needed.
  EXPECT_EQ(Navigation::lastBuild().source, NavBuildSource::MemoryCache);
  EXPECT_EQ(Navigation::lastBuild().key, first.key);

  // A fresh run: the memory is gone, the file is not.
  Navigation::clearMemoryCache();
  {
    // Lives in its own block so that it is gone before `world` loads again below.
    World next;
    ASSERT_TRUE(next.loadSceneNow("FloorWithWall"));
    EXPECT_TRUE(Navigation::hasVertices());
    // The key was the same in the earlier run, which is how the new world finds the file written
    // by the first build.
    EXPECT_EQ(Navigation::lastBuild().source, NavBuildSource::DiskCache);
    EXPECT_EQ(Navigation::lastBuild().key, first.key);
  }

  // Other settings are other content.
  std::string wider = test::kFloorWithWallScene;
  // The 18 characters are exactly the text searched for, quotes included. The search depends on
  // the spacing in the scene text: if it found nothing, replace would throw.
  wider.replace(wider.find("\"agentRadius\": 0.5"), 18, "\"agentRadius\": 1.0");
  scene("Wider", wider);
  ASSERT_TRUE(world.loadSceneNow("Wider"));
  EXPECT_EQ(Navigation::lastBuild().source, NavBuildSource::Built);
  EXPECT_NE(Navigation::lastBuild().key, first.key);
  const auto edge = Navigation::samplePosition({35, 0, 0}, 30.0f);
  ASSERT_TRUE(edge);
  // The floor ends at 20, so a radius of 1 puts the walkable edge at 19 instead of 19.5.
  EXPECT_NEAR(edge->x, 19.0f, 0.3f) << "a wider agent keeps farther from the edge";
}

TEST_F(NavigationTest, SceneWithoutSourcesHasNoVerticesAndAnswersNone) {
  scene("Empty", R"({"objects": [{"name": "Camera"}]})");
  scene("OnlyWalls", R"({"objects": [{"name": "Wall", "components": [
      {"type": "BoxCollider", "fields": {"size": [20, 3, 1]}},
      {"type": "NavMeshSource", "fields": {"kind": "Obstacle"}}]}]})");
  // The first scene has no source at all. The second has one, but an obstacle only takes ground
  // away, so there is still nothing to walk on.
  for (const char* name : {"Empty", "OnlyWalls"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    ASSERT_TRUE(world.loadSceneNow(name));
    EXPECT_FALSE(Navigation::hasVertices());
    EXPECT_FALSE(Navigation::samplePosition({0, 0, 0}, 100.0f));
    EXPECT_TRUE(Navigation::findPath({0, 0, 0}, {1, 0, 1}).empty());
    EXPECT_TRUE(Navigation::debugTriangles().empty());
  }
  // After a level with a mesh, a scene without one does not keep the old mesh.
  ASSERT_TRUE(world.loadSceneNow("FloorWithWall"));
  // Makes sure a mesh really is in place, or the check after the next load would prove nothing.
  ASSERT_TRUE(Navigation::hasVertices());
  ASSERT_TRUE(world.loadSceneNow("Empty"));
  EXPECT_FALSE(Navigation::hasVertices());
}

TEST_F(NavigationTest, CollidersStandInForASourceWithoutMesh) {
  // A box floor by its collider; a terrain by its mesh collider, raised out of reach of the box.
  SceneObject& floor = world.createObject("Floor");
  // One unit thick and centred on the origin, so its top is at y = 0.5, 2.5 below the sample point
  // at y = 3 and within its reach of 3.
  floor.addComponent<BoxCollider>().size({10, 1, 10});
  floor.addComponent<NavMeshSource>();
  SceneObject& hill = world.createObject("Hill");
  hill.transform().position({40, 5, 0});
  hill.addComponent<MeshCollider>().mesh(
      MeshAsset::generate("terrain", {{"size", {20, 20}}, {"height", {1}}, {"resolution", {16}}}));
  // Tags the terrain as area 2, so only a mask with bit 2 finds it.
  hill.addComponent<NavMeshSource>().area(2);

  const auto onBox = Navigation::samplePosition({0, 3, 0}, 3.0f);
  ASSERT_TRUE(onBox);
  EXPECT_NEAR(onBox->y, 0.5f, 0.25f) << "the top of the box";
  EXPECT_TRUE(Navigation::samplePosition({40, 6, 0}, 2.0f, 1u << 2)) << "the terrain in area 2";
  EXPECT_FALSE(Navigation::samplePosition({40, 6, 0}, 2.0f, 1u)) << "and not in the default area";

  // A source with neither logs and adds nothing.
  LogCapture log;
  world.createObject("Bare").addComponent<NavMeshSource>();
  // The new source makes this query bring the mesh up to date. The floor and hill must survive a
  // source that contributes nothing.
  EXPECT_TRUE(Navigation::hasVertices());
  EXPECT_TRUE(log.containsError("NavMeshSource on '/Bare' has no mesh and no collider"));
}

TEST_F(NavigationTest, SourcesEnabledOrDisabledLaterRebuildAtTheNextQuestion) {
  // This query already settles on an empty mesh, so the source added next has to make that answer
  // out of date.
  EXPECT_FALSE(Navigation::hasVertices()) << "nothing yet";
  SceneObject& ground = world.createObject("Ground");
  auto& source = ground.addComponent<NavMeshSource>();
  source.mesh(MeshAsset::generate("plane", {{"size", {10, 10}}}));
  EXPECT_TRUE(Navigation::hasVertices()) << "added after the first build";

  ground.setActive(false);
  EXPECT_FALSE(Navigation::hasVertices());
  ground.setActive(true);
  EXPECT_TRUE(Navigation::hasVertices());
  // Reactivating the source restores the same geometry and so the same key. The mesh from the
  // first build is found in memory, although the scene had no mesh in between.
  EXPECT_EQ(Navigation::lastBuild().source, NavBuildSource::MemoryCache) << "the same geometry as before";

  // This is the only source, so turning it into an obstacle leaves no walkable ground.
  source.kind(NavSourceKind::Obstacle);
  EXPECT_FALSE(Navigation::hasVertices()) << "an edited source counts too";

  // Moving a source does not: the mesh is baked.
  source.kind(NavSourceKind::Walkable);
  // Also brings the mesh up to date while the plane is still at the origin, so what follows starts
  // from a mesh baked there.
  ASSERT_TRUE(Navigation::hasVertices());
  // The 10-unit plane now spans x = 95..105. The next query still answers from the old place,
  // because a transform change alone does not trigger a build, but after rebuild() nothing is left
  // near the origin.
  ground.transform().position({100, 0, 0});
  EXPECT_TRUE(Navigation::samplePosition({0, 0, 0}, 1.0f));
  Navigation::rebuild();
  EXPECT_FALSE(Navigation::samplePosition({0, 0, 0}, 1.0f)) << "until rebuilt";
}

TEST_F(NavigationTest, BadSettingsAndAreasFallBackWithOneLineEach) {
  SceneObject& nav = world.createObject("Navigation");
  auto& settings = nav.addComponent<NavMeshSettings>();
  settings.agentRadius(-1);
  settings.cellSize(0);
  world.createObject("Ground").addComponent<NavMeshSource>().mesh(MeshAsset::generate("plane"));
  world.find("/Ground")->getComponent<NavMeshSource>()->area(40);
  // Starts after the bad values are set: the lines it counts come from the build that the next
  // query triggers.
  LogCapture log;
  EXPECT_TRUE(Navigation::hasVertices());
  // One each for the radius, the cell size and the area.
  EXPECT_EQ(log.errors().size(), 3u);
  EXPECT_TRUE(log.containsError("area 40 is outside 0..15"));
  // The mask admits area 0 only, so a hit shows which area replaced 40.
  EXPECT_TRUE(Navigation::samplePosition({0, 0, 0}, 1.0f, 1u)) << "the bad area became the default";
}

}  // namespace
}  // namespace eng
