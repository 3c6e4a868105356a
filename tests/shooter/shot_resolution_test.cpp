// Resolving a shot into its FireData: the walk over the ray's hits, the wind-bent ray
// through real colliders, and the computer's ring draw.
#include "shooter/shot_resolution.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "match/fire_data.h"
#include "match/shooting_wind.h"
#include "shooter_fixture.h"

namespace farshot {
namespace {

// The tolerance holds per axis, not for the distance between the points, so two points may lie up
// to about 1.7 times `tol` apart and still pass.
void expectNear(glm::vec3 a, glm::vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The two helpers build ray hits by hand, so the walk and the sort are tested without a ray cast.
// The wind and miss tests below fire through the rig instead.
class ShotResolutionTest : public testing::ShooterTest {
 protected:
  static ShotHit scenery(glm::vec3 p) { return {p, nullptr, false}; }
  static ShotHit on(ShootingTarget& t, glm::vec3 p) { return {p, &t, true}; }
};

TEST_F(ShotResolutionTest, TheWalkStopsAtTheFirstSolidTargetAndEndsAMissWithinFiftyUnits) {
  ShootingTarget& glass = ringTarget("Glass", {0, 0, 40}, true);
  ShootingTarget& board = ringTarget("Board", {0, 0, 60});
  ShootingTarget& behind = ringTarget("Behind", {0, 0, 70});
  const glm::vec3 eye(0), ahead(0, 0, 1);
  struct Case {
    const char* what;
    std::vector<ShotHit> hits;
    std::vector<ShootingTarget*> targets;
    std::vector<glm::vec3> points;  // world points along the path
    int ring;
  };
  // Only a miss is cut at fifty units: scenery at 80 gives the point 50 ahead, yet the board at 60
  // still counts. Glass lets the shot on and its ring is added, so 10 on the glass and 6 on the
  // board make 16. The board is solid, so the hit on the target behind it is never taken. A shot
  // that went through glass alone ends at the glass, with no extra end point.
  const Case cases[] = {
      {"nothing hit", {}, {}, {{0, 0, 50}}, 0},
      {"scenery 30 away", {scenery({0, 3, 30})}, {}, {{0, 3, 30}}, 0},
      {"scenery 80 away", {scenery({0, 0, 80})}, {}, {{0, 0, 50}}, 0},
      {"through glass, scenery skipped, into the board",
       {on(glass, {0.5f, 0, 40}), scenery({0, 0, 50}), on(board, {0, 2.5f, 60}), on(behind, {0, 0, 70})},
       {&glass, &board},
       {{0.5f, 0, 40}, {0, 2.5f, 60}},
       10 + 6},
      {"glass with nothing behind", {on(glass, {0, 1.5f, 40})}, {&glass}, {{0, 1.5f, 40}}, 8},
      {"a hit outside the rings scores nothing", {on(board, {0, 7, 60})}, {&board}, {{0, 7, 60}}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FireData data;
    resolvePlayerShot(data, k.hits, eye, ahead);
    ASSERT_EQ(data.targets.size(), k.targets.size());
    for (std::size_t i = 0; i < k.targets.size(); ++i) EXPECT_EQ(data.targets[i].get(), k.targets[i]);
    // Checked apart from the targets because a miss has no target but still has one point, where
    // the shot ends.
    ASSERT_EQ(data.targetPositions.size(), k.points.size());
    for (std::size_t i = 0; i < k.points.size(); ++i)
      expectNear(data.GetHitPosition(static_cast<int>(i)), k.points[i]);
    EXPECT_EQ(data.ring, k.ring);
  }
  // Target points are kept in the target's own space: they follow it.
  FireData moving;
  // The hit lies 2.5 above the board's centre, so once the board stands at x = 3 the same hit
  // reads as (3, 2.5, 60).
  resolvePlayerShot(moving, {on(board, {0, 2.5f, 60})}, eye, ahead);
  board.transform().position(glm::vec3(3, 0, 60));
  expectNear(moving.GetHitPosition(0), {3, 2.5f, 60});
}

TEST_F(ShotResolutionTest, HitsSortNearestFirstAndEqualDistancesKeepTheirOrder) {
  ShootingTarget& a = ringTarget("A", {0, 0, 20});
  ShootingTarget& b = ringTarget("B", {0, 0, 20});
  // B comes before A here although A was created first, so an order taken from creation or name
  // would fail the test. The expected distances are 5, 20 (B), 20 (A), 30.
  std::vector<ShotHit> hits = {scenery({0, 0, 30}), on(b, {0, 0, 20}), on(a, {0, 0, 20}), scenery({0, 0, 5})};
  sortNearestFirst(hits, glm::vec3(0));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_FLOAT_EQ(hits[0].point.z, 5);
  EXPECT_EQ(hits[1].target.get(), &b) << "equal distances keep the ray cast's order";
  EXPECT_EQ(hits[2].target.get(), &a);
  EXPECT_FLOAT_EQ(hits[3].point.z, 30);
}

TEST_F(ShotResolutionTest, TheWindBendsThePlayersRayByWhatTheBulletDoesNotCancel) {
  struct Case {
    glm::vec3 direction;
    float intensity, resistance, distance;
    float offsetX, offsetY;  // where the ray meets the target's face, from its centre (the
                             // face stands 0.1 in front of the target's plane)
    int ring;
  };
  // The sideways shift is distance x remaining wind / 200. With resistance 50, a wind of 30 leaves
  // 15, and 40 x 15 / 200 = 3. In the last row 16 x 25 / 200 = 2, split by the direction into 1.2
  // and 1.6.
  const Case cases[] = {
      {{1, 0, 0}, 0, 0, 40, 0, 0, 10},        // calm
      {{1, 0, 0}, 22.5f, 0, 40, 4.5f, 0, 2},  // 40 x 22.5 / 200 = 4.5 units to the right
      {{1, 0, 0}, 30, 50, 40, 3, 0, 6},       // half the wind cancelled
      {{1, 0, 0}, 30, 100, 40, 0, 0, 10},     // all of it
      {{0, -1, 0}, 15, 0, 20, 0, -1.5f, 8},   // 20 x 15 / 200 = 1.5 units down
      {{0.6f, 0.8f, 0}, 25, 0, 16, 1.2f, 1.6f, 8},
  };
  for (const Case& k : cases) {
    // Each row needs its own world, or the board of an earlier row could stand in this ray's path.
    newWorld();
    SCOPED_TRACE("wind (" + std::to_string(k.direction.x) + ", " + std::to_string(k.direction.y) + ") x" +
                 std::to_string(k.intensity) + " r" + std::to_string(k.resistance) + " at " +
                 std::to_string(k.distance));
    // The centre is raised by 0.1 to the height of the unbent ray, which is why the vertical check
    // below takes 0.1 off again.
    ShootingTarget& board = ringTarget("Board", {0, 0.1f, k.distance});
    bulletT_->windResistance.value = k.resistance;
    play();
    ASSERT_TRUE(runUntil(S::Wait));
    controller().gameWind(ShootingWind{k.direction, k.intensity});
    const std::shared_ptr<FireData> shot = rig().GetFrieData();
    ASSERT_EQ(shot->targets.size(), 1u);
    EXPECT_EQ(shot->targets[0].get(), &board);
    const glm::vec3 p = shot->GetHitPosition(0);
    // The tolerance covers the face standing 0.1 nearer: 39.9 x 22.5 / 200 is 4.489, about 0.011
    // short of the 4.5 in the table.
    EXPECT_NEAR(p.x, k.offsetX, 0.02f);
    EXPECT_NEAR(p.y - 0.1f, k.offsetY, 0.02f);
    EXPECT_EQ(shot->ring, k.ring);
    EXPECT_EQ(rig().fireData(), shot.get()) << "kept as the rig's fire data at once";
  }
  // The straight direction comes back 200 long, and this length is the divisor in the shifts
  // above.
  expectNear(windBentShotDirection({0, 0, 1}, nullptr, 0), {0, 0, 200});
}

TEST_F(ShotResolutionTest, AMissEndsStraightAheadEvenInTheWind) {
  play();
  ASSERT_TRUE(runUntil(S::Wait));
  // Were the end point taken along the bent ray, this wind would put it 7.5 units to the right at
  // a depth of 50 (50 x 30 / 200).
  controller().gameWind(ShootingWind{{1, 0, 0}, 30});
  const std::shared_ptr<FireData> shot = rig().GetFrieData();
  EXPECT_TRUE(shot->isMiss());
  ASSERT_EQ(shot->targetPositions.size(), 1u);
  expectNear(shot->targetPositions[0], mainCamera().transform().position() + glm::vec3(0, 0, 50));
  // The shot starts at the gun's fire position, while the end of a miss is measured from the
  // camera.
  expectNear(shot->firePosition, rig().gunController()->firePosition->position());
}

TEST_F(ShotResolutionTest, TheComputersRingIsAWeightedDrawThatImprovesWithTheLevel) {
  struct Case {
    float level;
    float w12, w10, w9, w8;
  };
  // The weights do not add up to 1, so only their shares matter: a twelve has 0.6667 of 4.619 at
  // level 0, about 14 percent, and 2.3333 of 2.586 at level 10, about 90 percent.
  for (const Case k : {Case{0, 0.6667f, 1.6667f, 1.2857f, 1.0f}, Case{1, 0.8333f, 1.4286f, 1.125f, 0.8889f},
                       Case{10, 2.3333f, 0.0943f, 0.0841f, 0.0741f}}) {
    const AIRingWeights w = aiRingWeights(k.level);
    EXPECT_NEAR(w.w12, k.w12, 1e-3f) << k.level;
    EXPECT_NEAR(w.w10, k.w10, 1e-3f) << k.level;
    EXPECT_NEAR(w.w9, k.w9, 1e-3f) << k.level;
    EXPECT_NEAR(w.w8, k.w8, 1e-3f) << k.level;
  }
  const AIRingWeights w = aiRingWeights(0);
  // The bands are stacked from the bottom with the eight first: at level 0 a draw up to about 1.0
  // gives 8, up to 2.286 gives 9, up to 3.952 gives 10, and from there to the total of 4.619 gives
  // 12.
  const float t = w.total();
  struct Draw {
    float x;
    int ring;
  };
  // Exact band edges depend on float rounding; the draws sit just beside them. Seven is
  // left for a draw below the rounding remainder.
  for (const Draw d : {Draw{t, 12}, Draw{t - w.w12 + 1e-3f, 12}, Draw{t - w.w12 - 1e-3f, 10},
                       Draw{w.w8 + w.w9 + 1e-3f, 10}, Draw{w.w8 + w.w9 - 1e-3f, 9}, Draw{w.w8 + 1e-3f, 9},
                       Draw{w.w8 - 1e-3f, 8}, Draw{1e-4f, 8}, Draw{-1, 7}})
    EXPECT_EQ(aiRingForDraw(w, d.x), d.ring) << d.x;
}

}  // namespace
}  // namespace farshot
