/*
 * Exercises the on-disk navigation mesh cache through real files: a load either builds a mesh and
 * writes it under a key derived from geometry and settings, or reads that file back. Each fixture
 * test works in its own directory and starts with no files in it. The tests tell the two outcomes
 * apart with lastLoadWasCached, which describes the latest load on that cache object, so it has to
 * be read before the next load. Damaged files, a file stored under the wrong key and an unusable
 * directory must all still end in a usable mesh.
 */
#include "engine/nav/nav_mesh_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "nav_test_scene.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class NavMeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps the tests within one run
    // apart.
    dir = fs::path(::testing::TempDir()) / ("navcache_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a run that ended before TearDown could leave a valid file here,
    // and the first load would then count as cached.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  NavGeometry geometry = test::floorWithWall();
  NavMeshBuildSettings settings;
};

TEST_F(NavMeshCacheTest, SecondLoadComesFromTheFileAndAnswersTheSame) {
  NavMeshCache cache(dir);
  const NavMesh built = cache.load(geometry, settings);
  EXPECT_FALSE(cache.lastLoadWasCached());
  ASSERT_TRUE(built.hasVertices());
  EXPECT_TRUE(fs::exists(cache.fileFor(NavMeshCache::key(geometry, settings))));

  // The second object shares nothing with the first but the directory, so a hit here can only come
  // from the file.
  NavMeshCache again(dir);  // a fresh run of the game
  const NavMesh loaded = again.load(geometry, settings);
  EXPECT_TRUE(again.lastLoadWasCached());
  EXPECT_EQ(loaded.polygonCount(), built.polygonCount());
  EXPECT_EQ(loaded.findPath({0, 0, -10}, {0, 0, 10}), built.findPath({0, 0, -10}, {0, 0, 10}));
}

TEST_F(NavMeshCacheTest, ChangedGeometryOrSettingsRebuild) {
  NavMeshCache cache(dir);
  cache.load(geometry, settings);

  NavGeometry moved = geometry;
  // The box is a 2-unit cube centred at y = 1, so it stands on the floor over x and z 9..11. The
  // sample at its centre reaches 0.5, less than the 1 unit to its sides.
  moved.addBox(glm::translate(glm::mat4(1.0f), glm::vec3(10, 1, 10)), glm::vec3(2, 2, 2));
  const NavMesh withRock = cache.load(moved, settings);
  EXPECT_FALSE(cache.lastLoadWasCached());
  EXPECT_FALSE(withRock.samplePosition({10, 0, 10}, 0.5f).has_value()) << "the rock is in the new mesh";

  NavMeshBuildSettings wider = settings;
  wider.agentRadius = 1.0f;
  cache.load(geometry, wider);
  EXPECT_FALSE(cache.lastLoadWasCached());

  // All three are now cached side by side.
  for (const auto& [g, s] : {std::pair{geometry, settings}, {moved, settings}, {geometry, wider}}) {
    // Each pair was built once above, so a miss here would mean that storing one mesh had
    // displaced another.
    cache.load(g, s);
    EXPECT_TRUE(cache.lastLoadWasCached());
  }
  EXPECT_NE(NavMeshCache::key(geometry, settings), NavMeshCache::key(moved, settings));
  EXPECT_NE(NavMeshCache::key(geometry, settings), NavMeshCache::key(geometry, wider));
}

TEST_F(NavMeshCacheTest, DamagedFilesAreRebuiltAndReplaced) {
  struct Damage {
    const char* name;
    void (*apply)(const fs::path&);
  };
  const Damage cases[] = {
      {"flipped_byte",
       [](const fs::path& p) {
         // Opening with both in and out keeps the contents; out alone would empty the file, and
         // this case would no longer be about one wrong byte.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
         f.put('\x5a');
       }},
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 3); }},
      {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
      {"text", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << "not a navmesh"; }},
  };
  // One cache serves all the cases: each one damages the file that the previous case's rebuild
  // left behind.
  NavMeshCache cache(dir);
  const int polys = cache.load(geometry, settings).polygonCount();
  const fs::path file = cache.fileFor(NavMeshCache::key(geometry, settings));
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    d.apply(file);
    // A new capture for each case, so an error logged for an earlier kind of damage cannot satisfy
    // the check below.
    LogCapture cap;
    const NavMesh mesh = cache.load(geometry, settings);
    EXPECT_FALSE(cache.lastLoadWasCached());
    EXPECT_TRUE(cap.containsError("damaged"));
    EXPECT_EQ(mesh.polygonCount(), polys);
    cache.load(geometry, settings);
    EXPECT_TRUE(cache.lastLoadWasCached()) << "the rebuilt mesh replaced the damaged file";
  }
}

TEST_F(NavMeshCacheTest, AnotherMeshsFileUnderThisKeyIsRejected) {
  NavMeshCache cache(dir);
  NavGeometry other;
  other.addBox(glm::mat4(1.0f), glm::vec3(30, 1, 30), glm::vec3(0), kNavDefaultArea);
  cache.load(other, settings);
  fs::create_directories(dir);
  // The copied bytes are intact and merely sit under another mesh's key, so checking the bytes for
  // corruption alone would accept them. The target name is still free, as copy_file requires,
  // because this geometry has not been loaded yet.
  fs::copy_file(cache.fileFor(NavMeshCache::key(other, settings)),
                cache.fileFor(NavMeshCache::key(geometry, settings)));
  LogCapture cap;
  const NavMesh mesh = cache.load(geometry, settings);
  EXPECT_FALSE(cache.lastLoadWasCached());
  EXPECT_TRUE(cap.containsError("damaged"));
  EXPECT_FALSE(mesh.samplePosition({0, 1.5f, 0}, 0.5f).has_value())
      << "the wall of this geometry, not a slab";
}

TEST_F(NavMeshCacheTest, UnwritableDirectoryStillGivesAMesh) {
  fs::create_directories(dir.parent_path());
  // A regular file in the parent's place makes creating "nav" fail even for a user whom permission
  // bits would not stop.
  std::ofstream(dir) << "a file where the directory should be";
  LogCapture cap;
  NavMeshCache cache(dir / "nav");
  EXPECT_TRUE(cache.load(geometry, settings).hasVertices());
  EXPECT_FALSE(cache.lastLoadWasCached());
  EXPECT_FALSE(cap.errors().empty());
  // With nothing stored on disk the second load builds again, which also shows that the cache
  // object keeps no mesh in memory.
  EXPECT_TRUE(cache.load(geometry, settings).hasVertices());
  EXPECT_FALSE(cache.lastLoadWasCached());
  fs::remove(dir);
}

TEST(NavMeshCache, DefaultDirectoryFollowsXdgCacheHome) {
  const char* old = std::getenv("XDG_CACHE_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards `old` only
  // tells a variable that was unset from one that was set but empty.
  const std::string saved = old ? old : "";
  ::setenv("XDG_CACHE_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(NavMeshCache::defaultDirectory(), fs::path("/tmp/xdg-test/enginetest/nav"));
  if (old)
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace eng
