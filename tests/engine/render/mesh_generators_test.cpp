/*
 * Checks the procedural mesh generators and the MeshData they return. A table of shapes runs
 * through two parameterised tests, one for matching stream sizes and one for winding, normals and
 * volume; plain tests then pin exact counts, bounds and the terrain height function. The last
 * tests cover MeshData itself: its version and id, the messages of validate(), and computed
 * normals. Front faces are clockwise throughout, and the geometric checks depend on that.
 */
#include "engine/render/mesh_generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "engine/render/render_test_util.h"

namespace eng {
namespace {

// One row of the shape table. The closed flag picks the facing test: closed shapes must face away
// from the origin, open ones must face up. A tolerance of zero or less skips the volume
// comparison.
struct ShapeCase {
  const char* name;
  std::function<MeshData()> make;
  bool closed;
  float volume;           // analytic volume of the ideal shape (closed shapes)
  float volumeTolerance;  // relative: the faceted shape is a little smaller
};

const float kPi = glm::pi<float>();

// Capsule lengths include both caps: radius 0.5 and length 3 leave a straight part of 2, hence the
// cylinder term with 2 plus one full sphere. At length 1 only the sphere remains. The coarse
// sphere, with 3 segments and 2 rings, is too far from round to compare, so its tolerance is
// negative.
const ShapeCase kShapes[] = {
    {"box",
     [] {
       return meshgen::box({2, 1, 3});
     },
     true, 6.0f, 1e-4f},
    {"sphere", [] { return meshgen::sphere(0.5f, 32, 20); }, true, 4.0f / 3.0f * kPi * 0.125f, 0.03f},
    {"coarse_sphere", [] { return meshgen::sphere(2.0f, 3, 2); }, true, 0.0f, -1.0f},
    {"cylinder", [] { return meshgen::cylinder(0.5f, 2.0f, 48); }, true, kPi * 0.25f * 2.0f, 0.01f},
    {"cone", [] { return meshgen::cone(1.0f, 3.0f, 48); }, true, kPi * 3.0f / 3.0f, 0.01f},
    {"capsule", [] { return meshgen::capsule(0.5f, 3.0f, 32, 8); }, true,
     kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f, 0.03f},
    {"capsule_no_straight_part", [] { return meshgen::capsule(0.5f, 1.0f, 32, 8); }, true,
     4.0f / 3.0f * kPi * 0.125f, 0.03f},
    {"plane",
     [] {
       return meshgen::plane({4, 6}, 3);
     },
     false, 0, 0},
    {"terrain",
     [] {
       meshgen::TerrainParams t;
       t.resolution = 16;
       t.seed = 7;
       return meshgen::terrain(t);
     },
     false, 0, 0},
};

class MeshGenerators : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshGenerators, StreamsAndIndicesAreConsistent) {
  MeshData m = GetParam().make();
  EXPECT_EQ(m.validate(), "");
  ASSERT_GT(m.triangleCount(), 0u);
  EXPECT_EQ(m.normals().size(), m.vertexCount());
  EXPECT_EQ(m.colors().size(), m.vertexCount());
  EXPECT_EQ(m.uvs().size(), m.vertexCount());
  for (const auto& n : m.normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST_P(MeshGenerators, TrianglesFaceOutwardAndAgreeWithTheirNormals) {
  MeshData m = GetParam().make();
  const auto& p = m.positions();
  const auto& n = m.normals();
  const auto& idx = m.indices();
  glm::vec3 centre(0.0f);  // every shape is centred on the origin
  double volume = 0.0;
  glm::vec3 areaSum(0.0f);
  for (size_t t = 0; t < idx.size(); t += 3) {
    glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
    glm::vec3 face = glm::cross(b - a, c - a);  // clockwise front face -> towards the viewer
    // The cross product is twice the triangle's area, so a length near zero means that corners
    // coincide or lie on one line.
    ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
    areaSum += face;
    // Signed volume of the tetrahedron from the origin to this triangle. Over a closed surface the
    // sum is the enclosed volume, and it turns negative if the winding is reversed.
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    for (int k = 0; k < 3; ++k)
      EXPECT_GT(glm::dot(face, n[idx[t + static_cast<size_t>(k)]]), 0.0f) << "triangle " << t / 3;
    if (GetParam().closed) {
      glm::vec3 mid = (a + b + c) / 3.0f;
      // Works because the closed shapes in the table are convex and contain the origin, so an
      // outward face points away from it. A concave shape would need another test.
      EXPECT_GT(glm::dot(face, mid - centre), 0.0f) << "triangle " << t / 3 << " faces inward";
    } else {
      EXPECT_GT(face.y, 0.0f) << "triangle " << t / 3 << " faces down";
    }
  }
  if (GetParam().closed) {
    // A closed surface has no net area; a hole or a flipped patch shows up here.
    EXPECT_LT(glm::length(areaSum), 1e-3f * static_cast<float>(m.triangleCount()));
    EXPECT_GT(volume, 0.0);
    if (GetParam().volumeTolerance > 0.0f) {
      EXPECT_NEAR(volume, GetParam().volume, GetParam().volume * GetParam().volumeTolerance);
    }
  }
}

// The row's name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, MeshGenerators, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGenerators, CountsAndBounds) {
  MeshData box = meshgen::box({2, 4, 6});
  // Six faces with four corners each: corners are not shared between faces, since each face needs
  // its own normal. Two triangles per face give 12.
  EXPECT_EQ(box.vertexCount(), 24u);
  EXPECT_EQ(box.triangleCount(), 12u);
  EXPECT_TRUE(test::near3(box.bounds().min, {-1, -2, -3}, 1e-6f));
  EXPECT_TRUE(test::near3(box.bounds().max, {1, 2, 3}, 1e-6f));

  MeshData plane = meshgen::plane({10, 10}, 4);
  // Four subdivisions make 5 x 5 = 25 vertices and 4 x 4 x 2 = 32 triangles.
  EXPECT_EQ(plane.vertexCount(), 25u);
  EXPECT_EQ(plane.triangleCount(), 32u);

  MeshData capsule = meshgen::capsule(0.5f, 3.0f);
  // The total height is 3, caps included. If the length meant just the straight part, the ends
  // would lie at 2 and -2.
  EXPECT_NEAR(capsule.bounds().min.y, -1.5f, 1e-5f);
  EXPECT_NEAR(capsule.bounds().max.y, 1.5f, 1e-5f);
}

TEST(MeshGenerators, TerrainIsDeterministicBySeedAndMatchesItsHeightFunction) {
  meshgen::TerrainParams t;
  t.size = {50, 30};
  t.resolution = 20;
  t.height = 8;
  t.seed = 42;
  MeshData a = meshgen::terrain(t), b = meshgen::terrain(t);
  EXPECT_EQ(a.positions(), b.positions());
  t.seed = 43;
  MeshData c = meshgen::terrain(t);
  EXPECT_NE(a.positions(), c.positions());
  // Mesh a was built with seed 42, so the seed goes back before its vertices are compared with the
  // height function.
  t.seed = 42;
  for (const auto& p : a.positions()) {
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 8.0f);
    EXPECT_NEAR(p.y, meshgen::terrainHeight(t, p.x, p.z), 1e-4f);
  }
  EXPECT_NEAR(a.bounds().size().x, 50.0f, 1e-4f);
  EXPECT_NEAR(a.bounds().size().z, 30.0f, 1e-4f);
  EXPECT_GT(a.bounds().size().y, 1.0f);  // not flat
}

TEST(MeshData, VersionMovesOnEveryChangeAndCopiesAreNewMeshes) {
  MeshData m = meshgen::box();
  uint32_t v = m.version();
  m.setColors(std::vector<Color>(m.vertexCount(), Color::red()));
  EXPECT_GT(m.version(), v);
  // Read again so that the next check sees the change made by clear() alone.
  v = m.version();
  m.clear();
  EXPECT_GT(m.version(), v);
  EXPECT_EQ(m.vertexCount(), 0u);

  MeshData original = meshgen::box();
  MeshData copy = original;
  EXPECT_NE(copy.id(), original.id());
  uint64_t id = original.id();
  // A move carries the id along and leaves the source with a different one, whereas the copy above
  // got an id of its own.
  MeshData moved = std::move(original);
  EXPECT_EQ(moved.id(), id);
  EXPECT_NE(original.id(), id);  // NOLINT(bugprone-use-after-move): the shell must not alias
}

TEST(MeshData, ValidateNamesTheFirstProblem) {
  MeshData m;
  m.setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m.setIndices({0, 2, 1});
  EXPECT_EQ(m.validate(), "");
  m.setColors({Color::red()});
  EXPECT_NE(m.validate().find("colors"), std::string::npos);
  // The colours are emptied first, because validate() stops at the first problem and the mismatch
  // could hide the index error. An empty colour stream is valid.
  m.setColors({});
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  m.setIndices({0, 1, 3});
  EXPECT_NE(m.validate().find("index 3"), std::string::npos);
  m.setIndices({0, 1});
  EXPECT_NE(m.validate().find("multiple of 3"), std::string::npos);
}

TEST(MeshData, ComputedNormalsPointAtTheViewerOfAClockwiseFace) {
  MeshData m;
  // Seen from -z with x right and y up: top-left, top-right, bottom-right is clockwise.
  m.setPositions({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {5, 5, 5}});
  // The edges from the first corner are (2, 0, 0) and (2, -2, 0); their cross product (0, 0, -4)
  // normalises to (0, 0, -1), towards the viewer. Vertex 3 belongs to no triangle, and normalising
  // its zero sum would give NaN.
  m.setIndices({0, 1, 2});
  auto n = m.computeNormals();
  EXPECT_TRUE(test::near3(n[0], {0, 0, -1}, 1e-6f));
  EXPECT_TRUE(test::near3(n[3], {0, 0, -1}, 1e-6f));  // unused vertex gets the default
}

}  // namespace
}  // namespace eng
