/*
 * Drives a NavCrowd directly, with no scene or components, over a floor split by a wall. A typical
 * test adds an agent, sets a destination and calls update with a fixed step until the remaining
 * distance falls within the stopping distance. The order matters: setDestination only asks for a
 * path, and the next update finds it. Remaining distance is therefore infinite while a path is
 * pending or the agent is off the mesh, and zero when an agent on the mesh has no destination.
 * Refusals are checked through captured log errors as well as return values.
 */
#include "engine/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/log.h"
#include "nav_test_scene.h"

namespace eng {
namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr int kMaxSteps = 30 * 40;  // 40 s of game time
// Detour settles an agent within a centimetre of its goal, never exactly on it.
constexpr float kSettle = 0.02f;

// The mesh surface floats up to one cell height above the floor; compare across it.
float flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// The mesh is built once for the suite and shared, as the tests only read it. Each test gets its
// own crowd, so agents and their ids don't carry over.
class CrowdOnFloorWithWall : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { mesh_ = new NavMesh(NavMesh::build(test::floorWithWall(), {})); }
  static void TearDownTestSuite() {
    delete mesh_;
    mesh_ = nullptr;
  }

  // Steps until the agent is within its stopping distance; returns the steps taken or -1.
  int walk(AgentId id, int maxSteps = kMaxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
      crowd.update(kDt);
      // kSettle stands in for a stopping distance of zero, which would otherwise not be met. Set a
      // destination first: without one the remaining distance is 0 and this returns after a single
      // step.
      if (crowd.remainingDistance(id) <= std::max(crowd.stoppingDistance(id), kSettle)) return i + 1;
    }
    return -1;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) crowd.update(kDt);
  }

  static NavMesh* mesh_;
  // Dereferences mesh_, which works because gtest runs SetUpTestSuite before it constructs the
  // first fixture.
  NavCrowd crowd{*mesh_};
  const glm::vec3 start{0, 0, -10};
  const glm::vec3 behindWall{0, 0, 10};
};
NavMesh* CrowdOnFloorWithWall::mesh_ = nullptr;

TEST_F(CrowdOnFloorWithWall, AgentWalksRoundTheWallAndStopsWithinItsStoppingDistance) {
  AgentParams p;
  p.stoppingDistance = 0.5f;
  const AgentId id = crowd.addAgent(start, p);
  ASSERT_TRUE(crowd.isOnNavMesh(id));
  EXPECT_EQ(crowd.remainingDistance(id), 0.0f) << "no destination yet";
  ASSERT_TRUE(crowd.setDestination(id, behindWall));
  EXPECT_TRUE(crowd.pathPending(id));
  EXPECT_TRUE(std::isinf(crowd.remainingDistance(id))) << "unknown until the path is found";

  crowd.update(kDt);
  ASSERT_TRUE(crowd.hasPath(id));
  const float first = crowd.remainingDistance(id);
  // Measured from where the agent stands after the first step, so both lengths start at the same
  // point.
  const float around = test::pathLength(mesh_->findPath(crowd.position(id), behindWall));
  EXPECT_NEAR(first, around, 0.2f) << "along the corners, not the straight line";
  // The straight line from z = -10 to z = 10 is only 20 units, so a length above 25 shows that the
  // detour is counted.
  EXPECT_GT(first, 25.0f);

  const int taken = walk(id);
  ASSERT_GT(taken, 0) << "never arrived; stuck at " << crowd.position(id).x << "," << crowd.position(id).z;
  EXPECT_LE(crowd.remainingDistance(id), 0.5f);
  EXPECT_LE(flat(crowd.position(id), behindWall), 0.5f + 0.05f);
  // At 3.5 units/s the ~29 units take some 8 s; far longer means the agent dawdled.
  EXPECT_LT(taken * kDt, 12.0f);

  // Arrived: it stands still from now on, destination kept.
  const glm::vec3 rest = crowd.position(id);
  // Two more seconds of updates, enough to show any creeping or jitter round the goal.
  steps(60);
  EXPECT_LT(glm::distance(crowd.position(id), rest), 1e-4f);
  EXPECT_LT(glm::length(crowd.velocity(id)), 1e-4f);
  ASSERT_TRUE(crowd.destination(id).has_value());
  EXPECT_LT(flat(*crowd.destination(id), behindWall), 0.01f);
}

TEST_F(CrowdOnFloorWithWall, ZeroStoppingDistanceStillArrives) {
  const AgentId id = crowd.addAgent({-5, 0, 5});
  ASSERT_TRUE(crowd.setDestination(id, {5, 0, 12}));
  ASSERT_GT(walk(id), 0);
  EXPECT_LT(flat(crowd.position(id), glm::vec3(5, 0, 12)), kSettle);
}

TEST_F(CrowdOnFloorWithWall, StopHoldsStillAndKeepsTheDestinationResumeWalksOn) {
  const AgentId id = crowd.addAgent(start);
  ASSERT_TRUE(crowd.setDestination(id, behindWall));
  // 1.5 s of walking, so that the stop catches the agent in motion, well short of the goal.
  steps(45);
  const glm::vec3 held = crowd.position(id);
  const float remaining = crowd.remainingDistance(id);
  ASSERT_GT(glm::distance(held, start), 1.0f) << "it should be under way";

  crowd.setStopped(id, true);
  EXPECT_TRUE(crowd.isStopped(id));
  steps(60);
  // Compared exactly: a stopped agent is not moved at all, not even by avoidance or settling.
  EXPECT_EQ(crowd.position(id), held);
  EXPECT_EQ(glm::length(crowd.velocity(id)), 0.0f);
  EXPECT_TRUE(crowd.hasPath(id));
  EXPECT_NEAR(crowd.remainingDistance(id), remaining, 1e-3f);
  // A component may keep setting the same destination while stopped.
  EXPECT_TRUE(crowd.setDestination(id, behindWall));
  steps(10);
  EXPECT_EQ(crowd.position(id), held);

  crowd.setStopped(id, false);
  steps(10);
  // A low bar, since the agent sets off again from rest and has only a third of a second.
  EXPECT_GT(glm::distance(crowd.position(id), held), 0.1f);
  EXPECT_GT(walk(id), 0);
}

TEST_F(CrowdOnFloorWithWall, ZeroOrBadTimeStepMovesNothing) {
  const AgentId id = crowd.addAgent(start);
  ASSERT_TRUE(crowd.setDestination(id, behindWall));
  steps(20);
  const glm::vec3 before = crowd.position(id);
  const glm::vec3 vel = crowd.velocity(id);
  // Each of these steps must be ignored whole. A NaN or infinite step that got through would spoil
  // the position for good, and the velocity checked below has to survive as well.
  for (float dt : {0.0f, -kDt, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    crowd.update(dt);
    EXPECT_EQ(crowd.position(id), before) << dt;
  }
  EXPECT_EQ(crowd.velocity(id), vel);
}

TEST_F(CrowdOnFloorWithWall, SettingTheSameDestinationEveryFrameDoesNotReplan) {
  const AgentId id = crowd.addAgent(start);
  int arrivedAt = -1;
  for (int i = 0; i < kMaxSteps && arrivedAt < 0; ++i) {
    ASSERT_TRUE(crowd.setDestination(id, behindWall));
    // The first request is rightly pending until the update below. From the second pass on, a
    // pending path would mean that repeating the destination had started a new search.
    if (i > 0) {
      EXPECT_FALSE(crowd.pathPending(id));
    }
    crowd.update(kDt);
    if (crowd.remainingDistance(id) <= 0.1f) arrivedAt = i;
  }
  // arrivedAt stays -1 if the agent runs out of steps, so this also catches one that never gets
  // there.
  EXPECT_GT(arrivedAt, 0);
}

TEST_F(CrowdOnFloorWithWall, OffMeshDestinationsSnapOrAreRefusedOnce) {
  const AgentId id = crowd.addAgent(start);
  // Read back rather than taken from start, because placing an agent can shift it onto the mesh
  // surface; the exact comparison further down needs the real position.
  const glm::vec3 placed = crowd.position(id);
  // Just past the floor's edge: snapped onto it.
  ASSERT_TRUE(crowd.setDestination(id, {22, 0, -10}));
  ASSERT_TRUE(crowd.destination(id).has_value());
  EXPECT_NEAR(crowd.destination(id)->x, 19.5f, 0.3f);

  LogCapture cap;
  // Clears the snapped destination, so that the refusals below can be seen to set none.
  crowd.resetPath(id);
  EXPECT_FALSE(crowd.setDestination(id, {100, 0, 100}));
  // Straight above the floor but 60 units up: height counts in the search for a nearby point too.
  EXPECT_FALSE(crowd.setDestination(id, {0, 60, 0}));
  EXPECT_EQ(cap.errors().size(), 1u) << "once per agent";
  EXPECT_FALSE(crowd.destination(id).has_value());
  steps(30);
  EXPECT_EQ(crowd.position(id), placed) << "no destination: it stays";

  // A refused destination leaves the current course alone.
  ASSERT_TRUE(crowd.setDestination(id, behindWall));
  // No update has run since the line above, so the accepted request is still pending and has to
  // survive the refusal.
  EXPECT_FALSE(crowd.setDestination(id, {100, 0, 100}));
  EXPECT_GT(walk(id), 0);
}

// Points snapped from off the mesh land on its border (the floor's edge, the foot of the
// wall); avoidance keeps agents a little off borders, which must not stop them short there.
TEST_F(CrowdOnFloorWithWall, EndsOnTheMeshBorderAreReached) {
  struct End {
    glm::vec3 asked;
    glm::vec3 from;
  };
  // In order: past one side of the floor, inside the wall near its foot, and past a corner, where
  // two borders meet.
  const End ends[] = {{{22, 0, 5}, {5, 0, 5}}, {{0, 0, -0.2f}, {0, 0, -10}}, {{-22, 0, -22}, {-5, 0, -5}}};
  for (const End& e : ends) {
    SCOPED_TRACE(e.asked.x);
    AgentParams p;
    p.stoppingDistance = 0.05f;
    const AgentId id = crowd.addAgent(e.from, p);
    ASSERT_TRUE(crowd.setDestination(id, e.asked));
    // The snapped point, not the one asked for, is what the agent can reach, so arrival is
    // measured against it.
    const glm::vec3 end = *crowd.destination(id);
    EXPECT_GT(walk(id), 0) << "stuck " << crowd.remainingDistance(id) << " short";
    EXPECT_LT(flat(crowd.position(id), end), 0.1f);
    // Taken out so that it is no obstacle for the next agent.
    crowd.removeAgent(id);
  }
}

TEST_F(CrowdOnFloorWithWall, AgentPlacedOffTheMeshStaysPutUntilWarped) {
  LogCapture cap;
  const AgentId id = crowd.addAgent({0, 50, 0});
  EXPECT_TRUE(cap.containsError("not close enough"));
  EXPECT_FALSE(crowd.isOnNavMesh(id));
  EXPECT_FALSE(crowd.setDestination(id, behindWall));
  steps(10);
  // An agent that finds no mesh keeps the exact position it was given instead of being moved to
  // the nearest ground.
  EXPECT_EQ(crowd.position(id), glm::vec3(0, 50, 0));
  EXPECT_TRUE(std::isinf(crowd.remainingDistance(id)));

  EXPECT_TRUE(crowd.warp(id, {5, 0.5f, -5}));
  EXPECT_TRUE(crowd.isOnNavMesh(id));
  EXPECT_NEAR(crowd.position(id).y, 0.0f, 0.25f) << "warped onto the surface";
  ASSERT_TRUE(crowd.setDestination(id, behindWall));
  EXPECT_GT(walk(id), 0);
  // Warping drops the destination.
  EXPECT_TRUE(crowd.warp(id, start));
  EXPECT_FALSE(crowd.destination(id).has_value());
  EXPECT_EQ(crowd.remainingDistance(id), 0.0f);
}

TEST_F(CrowdOnFloorWithWall, SpeedIsHonoured) {
  AgentParams p;
  p.speed = 2.0f;
  // Reaches 2 units/s in 0.02 s, less than one step, so the distance covered is almost purely
  // speed times time.
  p.acceleration = 100.0f;
  const AgentId id = crowd.addAgent({-15, 0, 10}, p);
  ASSERT_TRUE(crowd.setDestination(id, {15, 0, 10}));
  steps(90);  // 3 s
  const float travelled = flat(crowd.position(id), glm::vec3(-15, 0, 10));
  EXPECT_GT(travelled, 5.5f);
  // 3 s at 2 units/s gives 6 units at most; the lower bound of 5.5 leaves room for setting off.
  EXPECT_LE(travelled, 6.0f + 1e-3f);
  crowd.setSpeed(id, 4.0f);
  EXPECT_EQ(crowd.speed(id), 4.0f);
  const glm::vec3 mid = crowd.position(id);
  steps(30);
  EXPECT_GT(flat(crowd.position(id), mid), 3.5f);
}

TEST_F(CrowdOnFloorWithWall, GrowsPastItsCapacityKeepingEveryAgentsCourse) {
  // Room for two, while six agents follow, so the crowd has to grow with agents already under way;
  // the update inside the loop sees to that.
  NavCrowd small(*mesh_, 2);
  std::vector<AgentId> ids;
  for (int i = 0; i < 6; ++i) {
    const AgentId id = small.addAgent({-12.0f + 4.0f * i, 0, -10});
    ASSERT_TRUE(small.isOnNavMesh(id)) << i;
    // Each agent walks 5 units straight along z in its own lane, 4 units from the next, so a lost
    // or swapped course shows up as a wrong end point.
    ASSERT_TRUE(small.setDestination(id, {-12.0f + 4.0f * i, 0, -15}));
    small.update(kDt);
    ids.push_back(id);
  }
  EXPECT_GE(small.capacity(), 6);
  for (int i = 0; i < 30 * 10; ++i) small.update(kDt);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_LT(flat(small.position(ids[i]), glm::vec3(-12.0f + 4.0f * i, 0, -15)), kSettle) << i;
  }
}

TEST_F(CrowdOnFloorWithWall, RemovedAgentsIdsGoStale) {
  const AgentId a = crowd.addAgent(start);
  EXPECT_TRUE(crowd.removeAgent(a));
  const AgentId b = crowd.addAgent(start);
  // The slot is reused, so the id must differ in something besides the slot, or the old id would
  // steer the new agent.
  EXPECT_EQ(a.slot, b.slot);
  EXPECT_NE(a, b);
  LogCapture cap;
  EXPECT_FALSE(crowd.setDestination(a, behindWall));
  crowd.setStopped(a, true);
  // One error for each of the two calls with the stale id, and the agent now in that slot is not
  // stopped by them.
  EXPECT_EQ(cap.errors().size(), 2u);
  EXPECT_FALSE(crowd.isStopped(b));
  EXPECT_EQ(crowd.agentCount(), 1u);
}

TEST(NavCrowd, OnAnEmptyMeshNothingMovesAndNothingCrashes) {
  LogCapture cap;
  NavCrowd crowd{NavMesh()};
  const AgentId a = crowd.addAgent({0, 0, 0});
  const AgentId b = crowd.addAgent({1, 0, 0});
  EXPECT_EQ(cap.errors().size(), 1u) << "one line for the missing mesh, not one per agent";
  EXPECT_FALSE(crowd.isOnNavMesh(a));
  EXPECT_FALSE(crowd.setDestination(b, {5, 0, 5}));
  // Stopping an agent that has no mesh and then updating must be harmless; the positions stay as
  // given.
  crowd.setStopped(a, true);
  crowd.update(kDt);
  EXPECT_EQ(crowd.position(b), glm::vec3(1, 0, 0));
  EXPECT_FALSE(crowd.hasPath(a));
  EXPECT_FALSE(crowd.warp(a, {0, 0, 0}));
  EXPECT_TRUE(crowd.removeAgent(a));
}

}  // namespace
}  // namespace eng
