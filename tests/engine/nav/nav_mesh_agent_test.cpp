// NavMeshAgent components walking the scene's mesh on the game clock: round the wall to a
// destination, stop and resume, stopping distance, a paused game, agents that come before
// the mesh, teleports, and destinations the mesh does not reach.
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation.h"
#include "nav_scene_fixture.h"

namespace eng {
namespace {

constexpr double kDt = 1.0 / 30.0;
constexpr int kMaxFrames = 30 * 40;  // 40 s of game time

float flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// Each test loads the wall scene afresh and steps the whole world, so agents move through their
// components and the results are read from the transforms.
class NavMeshAgentTest : public test::NavSceneFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(world.loadSceneNow("FloorWithWall")); }
  // The time scale is global; left at zero by a failed paused-game test, it would freeze every
  // test that follows.
  void TearDown() override { Time::timeScale(1.0f); }

  NavMeshAgent& agent(const std::string& name, glm::vec3 at, float stoppingDistance = 0.0f) {
    SceneObject& o = world.createObject(name);
    // Set before the component is added, because the agent joins the crowd there and then, at the
    // place where its object stands.
    o.transform().position(at);
    auto& a = o.addComponent<NavMeshAgent>();
    a.stoppingDistance(stoppingDistance);
    return a;
  }
  // Frames until the agent is within its stopping distance (or settled), or -1.
  int walk(NavMeshAgent& a, int maxFrames = kMaxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      world.step(kDt);
      // The 0.02 lets an agent with a stopping distance of zero count as arrived. Give it a
      // destination first, since with none the remaining distance is 0 and the first frame would
      // pass for an arrival.
      if (!a.pathPending() && a.remainingDistance() <= std::max(a.stoppingDistance(), 0.02f)) return i + 1;
    }
    return -1;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kDt);
  }

  const glm::vec3 start{0, 0, -10};
  const glm::vec3 behindWall{0, 0, 10};
};

TEST_F(NavMeshAgentTest, WalksRoundTheWallAndStopsWithinItsStoppingDistance) {
  NavMeshAgent& a = agent("Deer", start, 0.5f);
  ASSERT_TRUE(a.isOnNavMesh());
  EXPECT_EQ(a.remainingDistance(), 0.0f) << "no destination yet";
  ASSERT_TRUE(a.setDestination(behindWall));
  EXPECT_TRUE(a.pathPending());

  float farthestFromAxis = 0.0f;
  int framesTaken = -1;
  // A loop of its own instead of walk(), because the sideways distance has to be sampled on every
  // frame.
  for (int i = 0; i < kMaxFrames && framesTaken < 0; ++i) {
    world.step(kDt);
    farthestFromAxis = std::max(farthestFromAxis, std::fabs(a.transform().position().x));
    if (!a.pathPending() && a.remainingDistance() <= a.stoppingDistance()) framesTaken = i + 1;
  }
  ASSERT_GT(framesTaken, 0) << "never arrived";
  // Start and goal both lie on x = 0, so an agent that cut through the wall would stay close to
  // the axis.
  EXPECT_GT(farthestFromAxis, 10.0f) << "went round the wall's end, not through it";
  EXPECT_LE(flat(a.transform().position(), behindWall), 0.5f + 0.05f);
  EXPECT_LE(a.remainingDistance(), a.stoppingDistance());
  EXPECT_NEAR(flat(a.destination(), behindWall), 0.0f, 0.05f);
  // About 21 units at 3.5 per second (plus the turns): not instantly, not forever.
  EXPECT_GT(framesTaken * kDt, 21.0 / 3.5);

  // Arrived: it stands still.
  const glm::vec3 there = a.transform().position();
  frames(30);
  EXPECT_LT(flat(a.transform().position(), there), 1e-3f);
}

TEST_F(NavMeshAgentTest, StopHoldsTheAgentAndResumeWalksOn) {
  NavMeshAgent& a = agent("Deer", start);
  ASSERT_TRUE(a.setDestination(behindWall));
  frames(30);
  const float remaining = a.remainingDistance();
  // Makes sure there is plenty of path left, or the stop below would prove nothing.
  ASSERT_GT(remaining, 5.0f);

  a.isStopped(true);
  // Read with no frame in between, so the stop has to hold from the very next step, with no
  // sliding to a halt.
  const glm::vec3 held = a.transform().position();
  frames(30);
  EXPECT_TRUE(a.isStopped());
  EXPECT_LT(flat(a.transform().position(), held), 1e-3f);
  EXPECT_EQ(a.velocity(), glm::vec3(0.0f));
  EXPECT_NEAR(a.remainingDistance(), remaining, 0.5f) << "the path is kept";

  a.isStopped(false);
  EXPECT_GT(walk(a), 0);
  EXPECT_LT(flat(a.transform().position(), behindWall), 0.1f);
}

TEST_F(NavMeshAgentTest, PausedGameMovesNothing) {
  NavMeshAgent& a = agent("Deer", start);
  ASSERT_TRUE(a.setDestination(behindWall));
  frames(10);
  const glm::vec3 before = a.transform().position();
  const glm::quat facing = a.transform().rotation();
  Time::timeScale(0.0f);
  // The world is still stepped with the usual frame time; only the scaled game time stands still.
  // Position and rotation are compared exactly, so even slight turning on the spot would fail.
  frames(60);
  EXPECT_EQ(a.transform().position(), before);
  EXPECT_EQ(a.transform().rotation(), facing);
  Time::timeScale(1.0f);
  frames(10);
  EXPECT_GT(flat(a.transform().position(), before), 0.1f) << "and walks on when the game goes on";
}

TEST_F(NavMeshAgentTest, AgentFacesTheWayItWalks) {
  NavMeshAgent& a = agent("Deer", {-15, 0, -15});
  // Turns quickly, so that one second is enough to face along +x.
  a.angularSpeed(720);
  ASSERT_TRUE(a.setDestination({15, 0, -15}));  // along +x, clear of the wall
  frames(30);
  const glm::vec3 f = a.transform().forward();
  EXPECT_GT(f.x, 0.95f) << "forward (" << f.x << ", " << f.y << ", " << f.z << ")";
  a.updateRotation(false);
  // glm takes w first, so this is the identity rotation. The agent is still walking, and with
  // updateRotation off it must leave this value exactly as set.
  a.transform().rotation(glm::quat(1, 0, 0, 0));
  frames(10);
  EXPECT_EQ(a.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(NavMeshAgentTest, AgentEnabledBeforeTheMeshExistsJoinsWhenItAppears) {
  // Replaces the fixture's scene with one that has no mesh sources, so the agent starts with
  // nothing to stand on.
  scene("Bare", R"({"objects": []})");
  ASSERT_TRUE(world.loadSceneNow("Bare"));
  LogCapture log;
  NavMeshAgent& a = agent("Early", {0, 0, 0});
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_TRUE(std::isinf(a.remainingDistance()));
  EXPECT_FALSE(a.setDestination({3, 0, 3}));
  // Asked twice on purpose: both calls are refused, but only the first may log.
  EXPECT_FALSE(a.setDestination({3, 0, 3}));
  EXPECT_EQ(log.errors().size(), 1u) << "said once";
  frames(5);

  world.createObject("Ground").addComponent<NavMeshSource>().mesh(
      MeshAsset::generate("plane", {{"size", {20, 20}}}));
  // A single frame has to be enough to build the mesh from the new source and take in the waiting
  // agent.
  frames(1);
  EXPECT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.setDestination({3, 0, 3}));
  EXPECT_GT(walk(a), 0);
  EXPECT_LT(flat(a.transform().position(), {3, 0, 3}), 0.1f);
}

TEST_F(NavMeshAgentTest, DestinationKeptAcrossAMeshRebuild) {
  NavMeshAgent& a = agent("Deer", start);
  // Held still during the rebuild, so the test shows that the stopped flag and the destination
  // both carry over to the new mesh.
  a.isStopped(true);
  ASSERT_TRUE(a.setDestination(behindWall));
  Navigation::rebuild();
  // The wall's top becomes ground (out of reach), so the mesh is built anew under the agent.
  world.find("/Wall")->getComponent<NavMeshSource>()->kind(NavSourceKind::Walkable);
  frames(5);
  EXPECT_TRUE(a.isStopped());
  a.isStopped(false);
  EXPECT_GT(walk(a), 0);
  EXPECT_LT(flat(a.transform().position(), behindWall), 0.1f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectFromCodeTeleportsTheAgent) {
  NavMeshAgent& a = agent("Deer", start);
  ASSERT_TRUE(a.setDestination({-15, 0, -15}));
  frames(5);
  // Written straight to the transform, past the agent, which must take this as its new place on
  // the next frame instead of writing its old position back.
  a.transform().position({15, 0, 15});
  frames(1);
  // The agent may already walk during that frame, about 0.12 units at 3.5 per second, hence the
  // wide tolerance.
  EXPECT_LT(flat(a.transform().position(), {15, 0, 15}), 0.2f) << "not pulled back to where it was";
  EXPECT_GT(walk(a), 0) << "and still heads for its destination";
  EXPECT_LT(flat(a.transform().position(), {-15, 0, -15}), 0.1f);

  EXPECT_TRUE(a.warp({5, 0, -5}));
  // No frame has run since the warp, so the transform must have been moved by the call itself.
  EXPECT_LT(flat(a.transform().position(), {5, 0, -5}), 1e-3f);
  EXPECT_EQ(a.remainingDistance(), 0.0f) << "warp drops the destination";
}

TEST_F(NavMeshAgentTest, DestinationsOffTheMeshAreRefusedWithoutHanging) {
  NavMeshAgent& a = agent("Deer", start);
  LogCapture log;
  EXPECT_FALSE(a.setDestination({500, 0, 500}));
  // A NaN coordinate has to be refused like a place out of reach, and it shares the one logged
  // error.
  EXPECT_FALSE(a.setDestination({NAN, 0, 0}));
  EXPECT_EQ(log.errors().size(), 1u);
  frames(30);
  EXPECT_LT(flat(a.transform().position(), start), 1e-3f) << "keeps its course: standing";

  // Into the wall: walked as far as the mesh allows.
  EXPECT_TRUE(a.setDestination({0, 0, -0.2f}));
  EXPECT_GT(walk(a), 0) << "stuck " << a.remainingDistance() << " short";
  // Still on the near side of the wall: the destination was snapped to the mesh in front of it.
  EXPECT_LT(a.transform().position().z, -0.5f);

  // Placed off the mesh: stays, answers "no path", moves again once warped on.
  NavMeshAgent& lost = agent("Lost", {100, 0, 100});
  EXPECT_FALSE(lost.isOnNavMesh());
  EXPECT_FALSE(lost.setDestination(behindWall));
  frames(5);
  // Off the mesh the component must leave the transform exactly where it was put.
  EXPECT_EQ(lost.transform().position(), glm::vec3(100, 0, 100));
  EXPECT_TRUE(lost.warp({10, 0, 10}));
  EXPECT_TRUE(lost.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, AgentPlacedByASceneFileWalksWithItsFields) {
  std::string text = test::kFloorWithWallScene;
  // Swaps the last "]}", which closes the object list and the scene, for a comma, the deer and a
  // new "]}". This relies on the list being non-empty and last in the text.
  text.replace(text.rfind("]}"), 2, R"(,
    {"name": "Deer", "transform": {"position": [-15, 0, -15]}, "components": [
      {"type": "NavMeshAgent", "fields": {"speed": 7, "stoppingDistance": 1, "angularSpeed": 360,
                                          "acceleration": 20, "radius": 0.4, "height": 1.5, "areaMask": 1}}]}
  ]})");
  scene("WithDeer", text);
  ASSERT_TRUE(world.loadSceneNow("WithDeer"));
  NavMeshAgent* a = world.find("/Deer")->getComponent<NavMeshAgent>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->speed(), 7.0f);
  EXPECT_EQ(a->areaMask(), 1u);
  ASSERT_TRUE(a->setDestination({15, 0, -15}));
  const int n = walk(*a);
  ASSERT_GT(n, 0);
  // 30 units at 3.5 per second would take about 8.6 s. At speed 7 the 29 units up to the stopping
  // distance take little more than 4 s, so passing shows that the field from the file is in use.
  EXPECT_LT(n * kDt, 30.0 / 3.5) << "faster than the default speed";
  // Stops at its stopping distance, give or take one frame's step (7 / 30).
  EXPECT_LE(flat(a->transform().position(), {15, 0, -15}), 1.0f + 0.01f);
  EXPECT_GT(flat(a->transform().position(), {15, 0, -15}), 1.0f - 7.0f / 30.0f - 0.01f);
}

TEST_F(NavMeshAgentTest, DisabledOrDestroyedAgentsLeaveTheCrowd) {
  NavMeshAgent& a = agent("A", start);
  NavMeshAgent& b = agent("B", {5, 0, -10});
  ASSERT_TRUE(b.setDestination({5, 0, -15}));
  a.enabled(false);
  EXPECT_FALSE(a.isOnNavMesh());
  LogCapture log;
  EXPECT_FALSE(a.setDestination(behindWall));
  EXPECT_TRUE(log.containsError("NavMeshAgent on '/A': the agent is not active"));
  // Destroyed while it still has a destination; the frames that follow must not step an agent
  // whose component is gone. Don't use b from here on.
  world.destroy(b.sceneObject());
  frames(2);
  // Enabling puts the agent back on the mesh at once, without waiting for a frame.
  a.enabled(true);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_TRUE(a.setDestination(behindWall));

  // A scene change takes every agent of the old scene with it.
  ASSERT_TRUE(world.loadSceneNow("FloorWithWall"));
  // The reload destroyed the object behind a, so a new agent is needed here.
  NavMeshAgent& c = agent("C", start);
  EXPECT_TRUE(c.setDestination(behindWall));
  // Nothing is checked afterwards: the frames only have to run through with the old scene's agents
  // gone.
  frames(3);
}

}  // namespace
}  // namespace eng
