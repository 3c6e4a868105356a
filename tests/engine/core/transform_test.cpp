/*
 * Pins down the transform conventions and the parent and child arithmetic by comparing results
 * with hand-worked vectors. The rotation cases fix which way yaw and pitch turn, the parenting
 * cases fix what is kept when an object changes parent, and the last test compares cached world
 * matrices with ones rebuilt from the local matrices. Comparisons of placements use a small
 * tolerance, because quaternion and matrix arithmetic rounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

// True only if every component differs by less than eps. The tolerance is absolute, so it suits
// the small coordinates used here and would be too strict for very large ones.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

struct EulerCase {
  glm::vec3 euler;
  glm::vec3 forward;
};

class TransformTest : public ::testing::Test {
 protected:
  eng::World world;
};

TEST_F(TransformTest, EulerConventionsMapForwardAsExpected) {
  // The last row shows the order: pitch 30 turns forward to (0, -0.5, 0.866), then yaw 90 carries
  // the z part over to x, giving (0.866, -0.5, 0).
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},     // yaw right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},    // positive pitch looks down
      {{0, 0, 90}, {0, 0, 1}},     // roll keeps forward
      {{30, 90, 0}, {0.8660254f, -0.5f, 0}},
  };
  auto& t = world.createObject("T").transform();
  for (const auto& c : cases) {
    t.eulerAngles(c.euler);
    EXPECT_TRUE(near(t.forward(), c.forward)) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    // Round trip through the quaternion gives the same rotation.
    auto& u = world.createObject("U").transform();
    // The angles themselves are not compared, since different triples can describe one rotation.
    // Forward and up together fix the rotation; forward alone would miss a wrong roll.
    u.eulerAngles(t.eulerAngles());
    EXPECT_TRUE(near(u.forward(), t.forward()));
    EXPECT_TRUE(near(u.up(), t.up()));
  }
}

TEST_F(TransformTest, ParentingKeepsOrResetsWorldPlacement) {
  auto& parent = world.createObject("P").transform();
  parent.position({10, 0, 0});
  parent.eulerAngles({0, 90, 0});
  parent.localScale({2, 2, 2});
  auto& child = world.createObject("C").transform();
  child.position({10, 0, 4});

  // Keeping the world placement means solving for the local one. The offset from the parent is (0,
  // 0, 4); undoing the 90 degree yaw gives (-4, 0, 0) and undoing the scale of 2 gives (-2, 0, 0).
  child.setParent(&parent, true);
  EXPECT_TRUE(near(child.position(), {10, 0, 4}));
  EXPECT_TRUE(near(child.lossyScale(), {1, 1, 1}));
  EXPECT_TRUE(near(child.localPosition(), {-2, 0, 0}));

  auto& other = world.createObject("O").transform();
  other.localPosition({0, 0, 1});
  // Here the local values stay and the world position follows: (0, 0, 1) is scaled to (0, 0, 2),
  // turned to (2, 0, 0) and moved by (10, 0, 0).
  other.setParent(&parent, false);
  EXPECT_TRUE(near(other.localPosition(), {0, 0, 1}));
  EXPECT_TRUE(near(other.position(), {12, 0, 0}));
  EXPECT_EQ(parent.childCount(), 2u);
  EXPECT_EQ(parent.find("O"), &other);
}

TEST_F(TransformTest, PointAndDirectionConversionsInvert) {
  auto& t = world.createObject("T").transform();
  t.position({1, 2, 3});
  t.eulerAngles({10, 20, 30});
  t.localScale({2, 1, 0.5f});
  const glm::vec3 p(4, -5, 6);
  EXPECT_TRUE(near(t.inverseTransformPoint(t.transformPoint(p)), p));
  EXPECT_TRUE(near(t.inverseTransformDirection(t.transformDirection(p)), p));
  // The length stays 1 under a non-uniform scale, so directions are rotated but not scaled.
  EXPECT_NEAR(glm::length(t.transformDirection({0, 0, 1})), 1.0f, 1e-5f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTarget) {
  auto& t = world.createObject("T").transform();
  t.position({0, 1, 0});
  t.lookAt(glm::vec3(5, 1, 5));
  EXPECT_TRUE(near(t.forward(), glm::normalize(glm::vec3(1, 0, 1))));
  EXPECT_TRUE(near(t.up(), {0, 1, 0}));
  // The line of sight is now parallel to the world up axis, where their cross product is zero and
  // normalising it would yield NaN. Only the absence of NaN is required, not a particular
  // direction.
  t.lookAt(glm::vec3(0, 10, 0));  // straight up: no NaN
  EXPECT_FALSE(glm::any(glm::isnan(t.forward())));
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
  auto& a = world.createObject("A");
  auto& b = a.createChild("B");
  // Accepting this would make a cycle, and a walk up the parents would never end.
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace

namespace {

// The cached world matrix and the change stamps: every way a world placement can change is
// seen by a child's cache and stamp; setting the same value again is not a change.
TEST_F(TransformTest, CachedWorldMatrixFollowsEveryChangeUpTheChain) {
  auto& root = world.createObject("Root");
  auto& mid = world.createObject("Mid", &root.transform());
  auto& leaf = world.createObject("Leaf", &mid.transform());
  auto& other = world.createObject("Other");
  other.transform().localPosition({0, 0, 7});
  leaf.transform().localPosition({1, 0, 0});
  // Rebuilds the world matrix without the cache as the reference value. Each parent is multiplied
  // on the left, so the root's matrix is applied last.
  const auto composed = [](const eng::Transform& t) {
    glm::mat4 m = t.localMatrix();
    for (const eng::Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  // The steps build on each other. "same position again" repeats what the first step set, and
  // "other" can move unnoticed only because mid is not placed under it until the step after.
  const Step steps[] = {
      {"root moved", [&] { root.transform().localPosition({0, 5, 0}); }, true},
      {"mid turned", [&] { mid.transform().localEulerAngles({0, 90, 0}); }, true},
      {"root scaled", [&] { root.transform().localScale({2, 2, 2}); }, true},
      {"world position set on mid", [&] { mid.transform().position({3, 0, 0}); }, true},
      {"same position again", [&] { root.transform().localPosition({0, 5, 0}); }, false},
      {"an unrelated object moved", [&] { other.transform().localPosition({0, 0, 9}); }, false},
      {"mid reparented", [&] { mid.transform().setParent(&other.transform(), false); }, true},
      {"leaf moved to the root list", [&] { leaf.transform().setParent(nullptr, false); }, true},
  };
  for (const Step& s : steps) {
    const std::uint64_t before = leaf.transform().worldChangeStamp();
    (void)leaf.transform().localToWorldMatrix();  // the cache is warm before the change
    s.change();
    const glm::mat4 cached = leaf.transform().localToWorldMatrix();
    const glm::mat4 fresh = composed(leaf.transform());
    // glm matrices are indexed by column, so this compares four columns.
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(glm::all(glm::epsilonEqual(cached[c], fresh[c], 1e-5f))) << s.what;
    EXPECT_EQ(leaf.transform().worldChangeStamp() != before, s.moves) << s.what;
  }
}

}  // namespace
