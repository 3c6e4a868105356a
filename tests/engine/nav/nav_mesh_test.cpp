/*
 * Builds navigation meshes straight from geometry, without scenes or caches, and checks the
 * answers to nearest-point and path queries, the handling of poor input and the round trip through
 * bytes. Most of the tests share one mesh of the floor with a wall, built once per suite and only
 * read. With an agent radius of 0.5 that mesh ends at 19.5 from the origin and stays 1 unit from
 * the wall's middle line, and many expected values follow from those two numbers. Tolerances of
 * about 0.3 allow for the mesh being an approximation of the geometry.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "nav_test_scene.h"

namespace eng {
namespace {

class FloorWithWall : public ::testing::Test {
 protected:
  // Runs once for each suite that uses the fixture, so the parameterised suite below builds its
  // own mesh. Suites run one after another and each deletes its mesh at the end, so the shared
  // pointer is not overwritten while it still owns one.
  static void SetUpTestSuite() { mesh_ = new NavMesh(NavMesh::build(test::floorWithWall(), {})); }
  static void TearDownTestSuite() {
    delete mesh_;
    mesh_ = nullptr;
  }
  const NavMesh& mesh() { return *mesh_; }
  static NavMesh* mesh_;
};
NavMesh* FloorWithWall::mesh_ = nullptr;

TEST_F(FloorWithWall, HasVerticesAndDebugTrianglesOnTheFloor) {
  ASSERT_TRUE(mesh().hasVertices());
  EXPECT_GT(mesh().polygonCount(), 0);
  const auto tris = mesh().debugTriangles();
  ASSERT_FALSE(tris.empty());
  // The triangles come as a flat list, three consecutive points each, without indices.
  EXPECT_EQ(tris.size() % 3, 0u);
  for (const glm::vec3& p : tris) {
    EXPECT_NEAR(p.y, 0.0f, 0.25f);  // the floor, not the wall's top (not walkable)
    // Nothing within the agent radius of the wall.
    if (std::fabs(p.x) < 9.5f) {
      // Half the wall's thickness plus the agent radius, less 0.3 of tolerance: no point may be
      // nearer than 0.7 to z = 0.
      EXPECT_GE(std::fabs(p.z), 0.5f + 0.5f - 0.3f) << p.x << "," << p.z;
    }
  }
}

struct SampleCase {
  const char* name;
  glm::vec3 point;
  float maxDistance;
  bool found;
  glm::vec3 expected;  // when found
};

// googletest finds this by its name and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

// Takes mesh() from the fixture and GetParam() from the parameter interface.
class SamplePosition : public FloorWithWall, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePosition, NearestWalkablePointWithinTheDistance) {
  const SampleCase& c = GetParam();
  const auto p = mesh().samplePosition(c.point, c.maxDistance);
  // Has to stop the test on a mismatch, since the lines below dereference the result.
  ASSERT_EQ(p.has_value(), c.found);
  if (!c.found) return;
  EXPECT_NEAR(p->x, c.expected.x, 0.3f);
  EXPECT_NEAR(p->y, c.expected.y, 0.25f);
  EXPECT_NEAR(p->z, c.expected.z, 0.3f);
  EXPECT_LE(glm::distance(*p, c.point), c.maxDistance);
}

// The walkable edge at x = 19.5 is 5.5 away from x = 25, within 6, but 10.5 away from x = 30,
// beyond 5. The point above the wall sits at z = 0.3 and not 0, so the strip at z = 1 is clearly
// nearer than the one at z = -1; it is about 3.1 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamplePosition,
    ::testing::Values(SampleCase{"twenty_above_within_10", {5, 20, 5}, 10.0f, false, {}},
                      SampleCase{"twenty_above_within_30", {5, 20, 5}, 30.0f, true, {5, 0, 5}},
                      SampleCase{"on_the_floor", {3, 0, -7}, 1.0f, true, {3, 0, -7}},
                      // The box's diagonal reach is sqrt(3) times the radius: the true distance decides.
                      SampleCase{"corner_of_search_box", {5, 8, 5}, 9.0f, true, {5, 0, 5}},
                      SampleCase{"just_out_of_reach", {5, 8, 5}, 7.5f, false, {}},
                      // Above the wall: the nearest walkable point is beside it.
                      SampleCase{"on_top_of_the_wall", {0, 3, 0.3f}, 5.0f, true, {0, 0, 1}},
                      SampleCase{"off_the_edge", {30, 0, 0}, 5.0f, false, {}},
                      SampleCase{"off_the_edge_in_reach", {25, 0, 0}, 6.0f, true, {19.5f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorWithWall, AreaMaskSelectsAreas) {
  // Bit n of the mask admits area n, so 1u asks for area 0 and 2u for area 1.
  EXPECT_TRUE(mesh().samplePosition({0, 0, 5}, 1.0f, 1u).has_value()) << "area 0 is bit 0";
  EXPECT_FALSE(mesh().samplePosition({0, 0, 5}, 1.0f, 2u).has_value()) << "nothing is area 1";
}

TEST_F(FloorWithWall, PathGoesRoundTheWall) {
  const glm::vec3 from(0, 0, -10), to(0, 0, 10);
  const auto path = mesh().findPath(from, to);
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
  EXPECT_NEAR(glm::distance(path.front(), from), 0.0f, 0.3f);
  EXPECT_NEAR(glm::distance(path.back(), to), 0.0f, 0.3f);
  // Round an end: past |x| = 10 (plus radius) somewhere, never through the wall.
  float maxX = 0.0f;
  for (const glm::vec3& p : path) maxX = std::max(maxX, std::fabs(p.x));
  EXPECT_GE(maxX, 10.0f);
  for (std::size_t i = 1; i < path.size(); ++i) {
    const glm::vec3 a = path[i - 1], b = path[i];
    // Only a segment whose ends lie on different sides of z = 0 can pass through the wall's middle
    // line.
    if ((a.z < 0) != (b.z < 0)) {
      // The fraction of the segment at which z reaches 0: from z = -2 to z = 6 it is -2 / -8 =
      // 0.25. The signs differ, so the divisor cannot be zero. The same fraction then gives x at
      // the crossing, which must lie beyond the wall's end.
      const float t = a.z / (a.z - b.z);
      EXPECT_GE(std::fabs(a.x + (b.x - a.x) * t), 10.0f) << "segment " << i << " crosses the wall";
    }
  }
  // Two straight legs by way of the wall's end at (10, 0, 0) measure 2 * sqrt(200), about 28.3.
  // Keeping clear of the wall only lengthens that, and 0.5 is left for the ends snapping to the
  // mesh.
  EXPECT_GT(test::pathLength(path), 2.0f * std::sqrt(10.0f * 10.0f + 10.0f * 10.0f) - 0.5f);

  // An open line is one straight segment.
  const auto open = mesh().findPath({-5, 0, 5}, {5, 0, 12});
  ASSERT_EQ(open.size(), 2u);
}

TEST_F(FloorWithWall, PathToAnUnreachablePointEndsAtTheNearestReachableOne) {
  // A floor island the agents cannot reach.
  NavGeometry g = test::floorWithWall();
  // The island starts at x = 30, ten units past the floor's edge, with nothing to walk on between
  // them.
  const glm::vec3 island[] = {{30, 0, -5}, {40, 0, -5}, {40, 0, 5}, {30, 0, 5}};
  const std::uint32_t idx[] = {0, 2, 1, 0, 3, 2};
  g.addTriangles(island, idx);
  const NavMesh withIsland = NavMesh::build(g, {});
  // The goal lies on the island, so it is found on the mesh, and the path still ends at the main
  // floor's edge near x = 19.5. A goal with no mesh near it, as at x = 100 below, gives an empty
  // path instead.
  const auto path = withIsland.findPath({0, 0, -10}, {35, 0, 0});
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().x, 19.5f, 0.5f);
  EXPECT_TRUE(withIsland.findPath({0, 0, -10}, {100, 0, 0}).empty()) << "the goal is nowhere near the mesh";
}

TEST(NavMesh, EmptyGeometryGivesAnEmptyMeshThatAnswersNothing) {
  // A default-constructed mesh and one built from no triangles must behave alike.
  for (const NavMesh& mesh : {NavMesh(), NavMesh::build(NavGeometry{}, {})}) {
    EXPECT_FALSE(mesh.hasVertices());
    EXPECT_EQ(mesh.polygonCount(), 0);
    EXPECT_FALSE(mesh.samplePosition({0, 0, 0}, 100.0f).has_value());
    EXPECT_TRUE(mesh.findPath({0, 0, 0}, {1, 0, 1}).empty());
    EXPECT_TRUE(mesh.debugTriangles().empty());
    const auto bytes = mesh.serialize();
    const auto back = NavMesh::deserialize(bytes);
    // An empty mesh is valid data: deserialize returns a mesh without vertices, and keeps nullopt
    // for bytes it rejects.
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->hasVertices());
  }
}

TEST(NavMesh, NothingWalkableGivesAnEmptyMesh) {
  LogCapture cap;
  NavGeometry walls;
  walls.addBox(glm::mat4(1.0f), glm::vec3(10, 3, 1));           // solid only
  const glm::vec3 steep[] = {{0, 0, 0}, {1, 5, 0}, {0, 0, 1}};  // ~79 degrees
  const std::uint32_t idx[] = {0, 1, 2};
  walls.addTriangles(steep, idx);
  const NavMesh mesh = NavMesh::build(walls, {});
  EXPECT_FALSE(mesh.hasVertices());
  // Geometry without a walkable surface is an ordinary result, so the build logs no error for it.
  EXPECT_TRUE(cap.errors().empty());
}

TEST(NavMesh, WindingDoesNotDecideWalkability) {
  NavGeometry g;
  const glm::vec3 quad[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // The first triangle's edges (20, 0, 0) and (20, 0, 20) have a cross product with y = -400, so
  // it faces down. The shared test floor lists its corners the other way round.
  const std::uint32_t downward[] = {0, 1, 2, 0, 2, 3};
  g.addTriangles(quad, downward);
  EXPECT_TRUE(NavMesh::build(g, {}).samplePosition({0, 0, 0}, 0.5f).has_value());
}

TEST(NavMesh, BadSettingsAndGeometryLogAndFallBack) {
  LogCapture cap;
  NavGeometry g;
  const glm::vec3 quad[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // The first six indices form two good triangles. The third names vertex 99 of only 4, which
  // drops three indices, and the lone 7 starts a triangle that never completes, which makes four.
  const std::uint32_t idx[] = {0, 2, 1, 0, 3, 2, 0, 1, 99, 7};
  g.addTriangles(quad, idx);
  EXPECT_TRUE(cap.containsError("dropped 4 of 10"));
  NavMeshBuildSettings s;
  s.cellSize = 0.0f;
  // Every ordered comparison with NaN is false, so a simple "too small or too large" test would
  // let it through.
  s.agentMaxSlope = std::nanf("");
  const NavMesh mesh = NavMesh::build(g, s);
  EXPECT_TRUE(cap.containsError("cellSize"));
  EXPECT_TRUE(cap.containsError("agentMaxSlope"));
  EXPECT_TRUE(mesh.hasVertices());
  // settings() reports the values the mesh was really built with, after the fallback, and not
  // those passed in.
  EXPECT_EQ(mesh.settings().cellSize, NavMeshBuildSettings{}.cellSize);
}

TEST_F(FloorWithWall, SerializedMeshAnswersTheSame) {
  const auto bytes = mesh().serialize();
  const auto back = NavMesh::deserialize(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->polygonCount(), mesh().polygonCount());
  EXPECT_EQ(back->findPath({0, 0, -10}, {0, 0, 10}), mesh().findPath({0, 0, -10}, {0, 0, 10}));
  EXPECT_EQ(back->serialize(), bytes) << "bytes are stable across a round trip";
}

TEST_F(FloorWithWall, DamagedBytesAreRejectedNotLoaded) {
  const auto good = mesh().serialize();
  struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    // Part of the expected log line, so each case proves which check refused the bytes and not
    // merely that one did.
    const char* reason;
  };
  // Flipping a bit in the middle leaves the length and the start as they were, so only the
  // checksum can notice. The "random" bytes are a fixed pattern of the right length whose start is
  // already wrong, and that is reported ahead of any checksum error.
  const Damage cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "shorter than its header"},
      {"truncated", [](auto& b) { b.resize(b.size() - 10); }, "truncated"},
      {"padded", [](auto& b) { b.push_back(0); }, "truncated or padded"},
      {"magic", [](auto& b) { b[0] = 'X'; }, "not navmesh data"},
      {"flipped_tile_byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "checksum"},
      {"random",
       [](auto& b) {
         for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::uint8_t(i * 131 + 7);
       },
       "not navmesh data"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    // Each case damages a fresh copy, so damage does not add up from one to the next.
    auto bytes = good;
    d.apply(bytes);
    LogCapture cap;
    EXPECT_FALSE(NavMesh::deserialize(bytes).has_value());
    EXPECT_TRUE(cap.containsError(d.reason)) << (cap.errors().empty() ? "" : cap.errors().front());
  }
}

}  // namespace
}  // namespace eng
