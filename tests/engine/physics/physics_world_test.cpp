#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "engine/physics/collider_debug_lines.h"
#include "engine/physics/collider_shape.h"

namespace eng {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTol = 1e-4f;

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

void expectNear(glm::vec3 a, glm::vec3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Three unit boxes and a sphere in a row along +z, slightly off the ray's axis so the
// entry points are not all at the same x/y.
class RowOfColliders : public ::testing::Test {
 protected:
  void SetUp() override {
    box1 = world.add(ColliderDesc::box(glm::vec3(2.0f)), at({0.5f, 0.0f, 10.0f}));
    box2 = world.add(ColliderDesc::box(glm::vec3(1.0f, 1.0f, 4.0f)), at({0.0f, 0.3f, 20.0f}));
    sphere = world.add(ColliderDesc::sphere(1.5f), at({0.0f, 0.0f, 40.0f}));
    box3 =
        world.add(ColliderDesc::box(glm::vec3(1.0f), glm::vec3(0.0f, 0.0f, 1.0f)), at({0.0f, 0.0f, 29.0f}));
    for (auto [id, tag] : {std::pair{box1, 1u}, {box2, 2u}, {box3, 3u}, {sphere, 4u}})
      world.setUserData(id, tag);
  }
  PhysicsWorld world;
  ColliderId box1, box2, box3, sphere;
};

TEST_F(RowOfColliders, RayReportsEveryColliderNearestFirstWithEntryPoints) {
  // A direction that is not unit length must not change distances.
  const auto hits = world.raycastAll({0, 0, 0}, {0, 0, 7});
  ASSERT_EQ(hits.size(), 4u);
  const ColliderId order[] = {box1, box2, box3, sphere};
  const glm::vec3 points[] = {{0, 0, 9}, {0, 0, 18}, {0, 0, 29.5f}, {0, 0, 38.5f}};
  const std::uint64_t tags[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hits[i].collider, order[i]);
    expectNear(hits[i].point, points[i]);
    EXPECT_NEAR(hits[i].distance, points[i].z, kTol);
    expectNear(hits[i].normal, {0, 0, -1});
    EXPECT_EQ(hits[i].userData, tags[i]);
  }
}

TEST_F(RowOfColliders, MissesAndCuts) {
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, -1}).empty()) << "pointing away";
  EXPECT_TRUE(world.raycastAll({5, 5, 0}, {0, 0, 1}).empty()) << "passing beside";
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 1, 0}).empty()) << "straight up";

  EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, 8.9f).size(), 0u);
  EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, 9.1f).size(), 1u);
  EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, 30.0f).size(), 3u);
  EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, kInf).size(), 4u);
}

TEST_F(RowOfColliders, DisabledLayeredAndRemovedCollidersAreSkipped) {
  world.setEnabled(box2, false);
  world.setLayer(box3, kLayerIgnoreRaycast);
  auto hits = world.raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, box1);
  EXPECT_EQ(hits[1].collider, sphere);

  // An explicit mask that names layer 2 still finds it; one without layer 0 skips the rest.
  hits = world.raycastAll({0, 0, 0}, {0, 0, 1}, kInf, layerBit(kLayerIgnoreRaycast));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, box3);

  world.setEnabled(box2, true);
  EXPECT_TRUE(world.remove(box1));
  EXPECT_FALSE(world.contains(box1));
  hits = world.raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, box2);
  EXPECT_EQ(hits[1].collider, sphere);
}

TEST_F(RowOfColliders, StaleIdsNeverReachTheColliderReusingTheSlot) {
  world.remove(box1);
  const ColliderId fresh = world.add(ColliderDesc::sphere(0.5f), at({0, 0, 5}));
  EXPECT_EQ(fresh.slot, box1.slot);
  LogCapture cap;
  world.setEnabled(box1, false);
  EXPECT_TRUE(cap.containsError("no collider"));
  EXPECT_TRUE(world.enabled(fresh));
  EXPECT_FALSE(world.remove(box1));
  EXPECT_EQ(world.size(), 4u);
}

TEST(PhysicsWorld, EqualDistancesKeepInsertionOrder) {
  PhysicsWorld world;
  // Two coincident boxes, added in an order unrelated to their slots' history.
  const ColliderId spare = world.add(ColliderDesc::box(glm::vec3(1.0f)), at({50, 0, 0}));
  const ColliderId first = world.add(ColliderDesc::box(glm::vec3(1.0f)), at({0, 0, 5}));
  world.remove(spare);
  const ColliderId second = world.add(ColliderDesc::box(glm::vec3(1.0f)), at({0, 0, 5}));
  ASSERT_LT(second.slot, first.slot);
  for (int i = 0; i < 3; ++i) {
    const auto hits = world.raycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, first);
    EXPECT_EQ(hits[1].collider, second);
  }
}

struct TransformCase {
  const char* name;
  glm::mat4 world;
  ColliderDesc desc;
  glm::vec3 origin;
  glm::vec3 dir;
  glm::vec3 point;   // expected entry point
  glm::vec3 normal;  // expected world normal
};

void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class TransformedColliders : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformedColliders, HitLandsOnTheScaledRotatedSurface) {
  const TransformCase& c = GetParam();
  PhysicsWorld world;
  world.add(c.desc, c.world);
  const auto hits = world.raycastAll(c.origin, c.dir);
  ASSERT_EQ(hits.size(), 1u);
  expectNear(hits[0].point, c.point, 2e-4f);
  expectNear(hits[0].normal, c.normal, 2e-4f);
  EXPECT_NEAR(hits[0].distance, glm::length(c.point - c.origin), 2e-4f);
}

const float kS = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformedColliders,
    ::testing::Values(
        // Unit box scaled 4 along x: its face is 2 from the centre.
        TransformCase{"scaled_box_x",
                      glm::scale(at({0, 0, 0}), {4, 1, 1}),
                      ColliderDesc::box(glm::vec3(1)),
                      {-10, 0.2f, 0.1f},
                      {1, 0, 0},
                      {-2, 0.2f, 0.1f},
                      {-1, 0, 0}},
        // The centre offset is scaled with the object: (0,0,1) * 3 = 3 along z.
        TransformCase{"scaled_offset",
                      glm::scale(at({0, 0, 10}), {1, 1, 3}),
                      ColliderDesc::box(glm::vec3(1), {0, 0, 1}),
                      {0, 0, 0},
                      {0, 0, 1},
                      {0, 0, 11.5f},
                      {0, 0, -1}},
        // Rotated 45 and hit off the edge: the entry is on the face whose normal is (-s,0,-s).
        TransformCase{"rotated_box_face",
                      glm::rotate(at({0, 0, 10}), glm::radians(45.0f), {0, 1, 0}),
                      ColliderDesc::box(glm::vec3(2)),
                      {0.5f, 0, 0},
                      {0, 0, 1},
                      {0.5f, 0, 10 - 2 * kS + 0.5f},
                      {kS, 0, -kS}},
        // Rotated and non-uniformly scaled together: a 1x1x1 box scaled (1,1,6), yawed 90:
        // its long axis now lies along x, so along z it is only 0.5 thick.
        TransformCase{"rotated_scaled_box",
                      glm::scale(glm::rotate(at({0, 0, 10}), glm::radians(90.0f), {0, 1, 0}), {1, 1, 6}),
                      ColliderDesc::box(glm::vec3(1)),
                      {2.5f, 0, 0},
                      {0, 0, 1},
                      {2.5f, 0, 9.5f},
                      {0, 0, -1}},
        // A sphere takes the largest axis scale.
        TransformCase{"scaled_sphere",
                      glm::scale(at({0, 0, 10}), {1, 3, 1}),
                      ColliderDesc::sphere(1),
                      {0, 0, 0},
                      {0, 0, 1},
                      {0, 0, 7},
                      {0, 0, -1}},
        // Capsule along y, 4 tall with radius 0.5: hit from the side and on the top cap.
        TransformCase{"capsule_side",
                      at({0, 0, 10}),
                      ColliderDesc::capsule(0.5f, 4),
                      {0, 1.2f, 0},
                      {0, 0, 1},
                      {0, 1.2f, 9.5f},
                      {0, 0, -1}},
        TransformCase{"capsule_cap",
                      at({0, 0, 10}),
                      ColliderDesc::capsule(0.5f, 4),
                      {0, 10, 10},
                      {0, -1, 0},
                      {0, 2, 10},
                      {0, 1, 0}},
        // Capsule lying along z after a 90 degree pitch, scaled 2 along its axis: 8 long.
        TransformCase{"capsule_rotated_scaled",
                      glm::scale(glm::rotate(at({0, 0, 20}), glm::radians(90.0f), {1, 0, 0}), {1, 2, 1}),
                      ColliderDesc::capsule(0.5f, 4),
                      {0, 0, 0},
                      {0, 0, 1},
                      {0, 0, 16},
                      {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, RandomTransformedBoxHitsLieOnTheirSurface) {
  // Walk the ray a hair either side of each hit: outside before it, inside after it.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int hitsSeen = 0;
  for (int round = 0; round < 200; ++round) {
    PhysicsWorld world;
    const glm::vec3 size(1.0f + u(rng) * 0.5f, 1.0f + u(rng) * 0.5f, 1.0f + u(rng) * 0.5f);
    const glm::vec3 center(u(rng) * 0.3f, u(rng) * 0.3f, u(rng) * 0.3f);
    const glm::vec3 scale(1.5f + u(rng), 1.5f + u(rng), 1.5f + u(rng));
    const glm::mat4 m = glm::scale(
        at({u(rng), u(rng), 10.0f}) * glm::eulerAngleYXZ(u(rng) * 3, u(rng) * 3, u(rng) * 3), scale);
    world.add(ColliderDesc::box(size, center), m);
    const glm::vec3 origin(u(rng), u(rng), 0.0f);
    const glm::vec3 dir = glm::normalize(glm::vec3(u(rng) * 0.1f, u(rng) * 0.1f, 1.0f));
    const auto hits = world.raycastAll(origin, dir);
    const glm::mat4 inv = glm::inverse(m);
    auto inside = [&](glm::vec3 p) {
      const glm::vec3 l = glm::vec3(inv * glm::vec4(p, 1.0f)) - center;
      return std::fabs(l.x) <= size.x / 2 && std::fabs(l.y) <= size.y / 2 && std::fabs(l.z) <= size.z / 2;
    };
    if (hits.empty()) {
      for (float t = 0.0f; t < 20.0f; t += 0.01f) ASSERT_FALSE(inside(origin + dir * t)) << round;
      continue;
    }
    ++hitsSeen;
    const RaycastHit& h = hits[0];
    EXPECT_FALSE(inside(h.point - dir * 1e-3f)) << round;
    EXPECT_TRUE(inside(h.point + dir * 1e-3f)) << round;
    EXPECT_LT(glm::dot(h.normal, dir), 0.0f) << round;
  }
  EXPECT_GT(hitsSeen, 50) << "most rays should meet the box";
}

TEST(PhysicsWorld, MovingAColliderMovesItsHits) {
  PhysicsWorld world;
  const ColliderId id = world.add(ColliderDesc::box(glm::vec3(1)), at({0, 0, 10}));
  world.setTransform(id, at({0, 0, 30}));
  auto hits = world.raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 29.5f, kTol);
  // Out of the ray's way entirely, and back.
  world.setTransform(id, at({10, 0, 30}));
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 1}).empty());
  world.setTransform(id, glm::scale(at({0, 0, 30}), {1, 1, 10}));
  hits = world.raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 25.0f, kTol);
}

TEST(PhysicsWorld, RayStartingInsideAPrimitiveDoesNotHitIt) {
  PhysicsWorld world;
  world.add(ColliderDesc::box(glm::vec3(4)), at({0, 0, 0}));
  world.add(ColliderDesc::sphere(3), at({0, 0, 0}));
  const ColliderId far = world.add(ColliderDesc::box(glm::vec3(1)), at({0, 0, 10}));
  const auto hits = world.raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, far);
}

// A 2x2 quad in the local xy plane, facing -z.
ColliderDesc quad() {
  return ColliderDesc::mesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
}

TEST(PhysicsWorld, MeshColliderIsHitFromEitherSideOnceWithItsScale) {
  PhysicsWorld world;
  const ColliderId id = world.add(quad(), glm::scale(at({0, 0, 10}), {3, 1, 1}));
  auto hits = world.raycastAll({2.5f, 0.5f, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u) << "one hit per collider even on the shared diagonal";
  EXPECT_EQ(hits[0].collider, id);
  expectNear(hits[0].point, {2.5f, 0.5f, 10});
  expectNear(hits[0].normal, {0, 0, -1});

  hits = world.raycastAll({0, 0, 20}, {0, 0, -1});
  ASSERT_EQ(hits.size(), 1u);
  expectNear(hits[0].point, {0, 0, 10});
  expectNear(hits[0].normal, {0, 0, 1});

  EXPECT_TRUE(world.raycastAll({3.5f, 0, 0}, {0, 0, 1}).empty()) << "beyond the scaled edge";

  // The diagonal through the shared edge hits one triangle or both; still one hit.
  hits = world.raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
}

TEST(PhysicsWorld, ClosedMeshReportsItsNearSideOnly) {
  // A mesh cube: the ray crosses two faces; the collider's hit is where it enters.
  std::vector<glm::vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f});
  std::vector<std::uint32_t> idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  PhysicsWorld world;
  world.add(ColliderDesc::mesh(v, idx), at({0, 0, 10}));
  const auto hits = world.raycastAll({0.3f, 0.2f, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 9.0f, kTol);
}

TEST(PhysicsWorld, EmptyOrBrokenMeshIsNeverHitAndDoesNotCrash) {
  LogCapture cap;
  PhysicsWorld world;
  const ColliderId empty = world.add(ColliderDesc::mesh({}, {}), at({0, 0, 10}));
  const ColliderId broken = world.add(ColliderDesc::mesh({{0, 0, 0}}, {0, 5, 9, 1}), at({0, 0, 10}));
  EXPECT_TRUE(cap.containsError("no triangles"));
  EXPECT_TRUE(cap.containsError("dropped"));
  EXPECT_TRUE(world.contains(empty));
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 1}).empty());
  // Every operation on them is harmless.
  world.setTransform(empty, at({0, 0, 20}));
  world.setEnabled(broken, false);
  world.setEnabled(broken, true);
  world.setLayer(empty, 3);
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 1}).empty());
  int shapes = 0;
  world.forEachShape([&](const ColliderShapeView&) { ++shapes; });
  EXPECT_EQ(shapes, 0);
  EXPECT_TRUE(world.remove(empty));
  EXPECT_TRUE(world.remove(broken));
}

TEST(PhysicsWorld, BadRaysAndBadLayersLogAndFallBack) {
  PhysicsWorld world;
  const ColliderId id = world.add(ColliderDesc::box(glm::vec3(1)), at({0, 0, 5}));
  LogCapture cap;
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 0}).empty());
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, std::nanf(""), 1}).empty());
  EXPECT_EQ(cap.errors().size(), 2u);
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 1}, 0.0f).empty());
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 1}, -5.0f).empty());

  world.setLayer(id, 40);
  EXPECT_TRUE(cap.containsError("outside 0..31"));
  EXPECT_EQ(world.layer(id), 0);
  EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
  // An empty world answers nothing.
  PhysicsWorld none;
  EXPECT_TRUE(none.raycastAll({0, 0, 0}, {0, 0, 1}).empty());
}

TEST(PhysicsWorld, FarCollidersAreHitPrecisely) {
  // An unlimited ray is clipped to the colliders' bounds, so float error does not grow
  // with the "infinite" length.
  PhysicsWorld world;
  world.add(ColliderDesc::box(glm::vec3(2)), at({0, 0, 800}));
  world.add(quad(), at({0.0f, 0.0f, 1500.0f}));
  const auto hits = world.raycastAll({0.25f, 0.25f, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0].point.z, 799.0f, 1e-3f);
  EXPECT_NEAR(hits[1].point.z, 1500.0f, 1e-3f);
}

TEST(PhysicsWorld, DebugViewsAndLinesFollowTheColliders) {
  PhysicsWorld world;
  const ColliderId box = world.add(ColliderDesc::box(glm::vec3(2)), glm::scale(at({1, 2, 3}), {2, 1, 1}));
  world.add(ColliderDesc::sphere(1), at({0, 0, 0}));
  world.add(ColliderDesc::capsule(0.5f, 2), at({0, 0, 0}));
  world.add(quad(), at({0, 0, 0}));
  const ColliderId off = world.add(ColliderDesc::sphere(1), at({9, 9, 9}));
  world.setEnabled(off, false);

  int count = 0;
  world.forEachShape([&](const ColliderShapeView& s) {
    ++count;
    EXPECT_NE(s.id, off);
    if (s.id == box) {
      expectNear(s.dims, {2, 1, 1});
      expectNear(glm::vec3(s.frame[3]), {1, 2, 3});
    }
  });
  EXPECT_EQ(count, 4);

  std::vector<DebugSegment> lines;
  appendColliderDebugLines(world, lines, 16);
  // Box 12 edges, sphere 3x16, capsule 2x16 rings + 4x8 arcs + 4 sides, quad 2x3 edges.
  EXPECT_EQ(lines.size(), 12u + 48u + (32u + 32u + 4u) + 6u);
  // The box's corners lie at centre +- scaled half extents.
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(std::fabs(lines[i].a.x - 1), 2.0f, kTol);
    EXPECT_NEAR(std::fabs(lines[i].b.y - 2), 1.0f, kTol);
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A scale read back from a turning object's matrix differs from the last one in its final
// bits; that is not a new shape. A real change, or a mirror, is.
TEST(ColliderShapeScale, RoundingNoiseKeepsTheShapeARealChangeRebuildsIt) {
  auto shape = ColliderShape::create(ColliderDesc::box({2, 2, 2}));
  ASSERT_TRUE(shape);
  struct Case {
    glm::vec3 scale;
    bool rebuilt;
  };
  const float noisy = std::nextafter(std::nextafter(1.0f, 2.0f), 2.0f);
  const Case cases[] = {
      {{1, 1, 1}, false},
      {{noisy, 1, 1.0f - 1e-7f}, false},
      {{1.001f, 1, 1}, true},
      {{1.001f, 1, 1}, false},
      {{-1.001f, 1, 1}, true},
      {{-1.001f, 1, 3}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shape->setScale(c.scale), c.rebuilt) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    EXPECT_NEAR(shape->scaledHalfExtents().z, std::fabs(c.scale.z), 1e-5f);
  }
}

}  // namespace
}  // namespace eng
