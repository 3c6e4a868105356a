// The bullet's flight on its own: launched by a gun along a hand-made FireData, it flies
// 360 units per second of game time, tells each target it reaches in path order, follows a
// moving target, books the shot one frame after its last point and removes itself.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "match/fire_data.h"
#include "shooter_fixture.h"

namespace farshot {
namespace {

using testing::kFrame;

// Starts play for each test and notes the game time of every booking in booked_, so a test can
// check both how many bookings came and when.
class BulletFlightTest : public testing::ShooterTest {
 protected:
  void SetUp() override {
    ShooterTest::SetUp();
    play();
    gun_ = rig().gunController();
    ASSERT_NE(gun_, nullptr);
    controller().onFired.add([this](FireData*) { booked_.push_back(eng::Time::time()); });
  }
  // Gives a shot with a starting point but no path; the test adds the targets or bare positions
  // the bullet should pass.
  std::shared_ptr<FireData> shotFrom(glm::vec3 from) {
    auto data = std::make_shared<FireData>();
    data->firePosition = from;
    return data;
  }
  ShootingGun* gun_ = nullptr;
  std::vector<double> booked_;
};

TEST_F(BulletFlightTest, ThroughAPuncturedTargetIntoASecondTwoHitsInOrderThenOneBooking) {
  ShootingTarget& glass = ringTarget("Glass", {0, 0, 40}, true);
  ShootingTarget& board = ringTarget("Board", {0, 0, 60});
  std::vector<std::pair<std::string, double>> hits;
  glass.onHited.add([&](ShootingTarget*) { hits.emplace_back("Glass", eng::Time::time()); });
  board.onHited.add([&](ShootingTarget*) { hits.emplace_back("Board", eng::Time::time()); });
  auto shot = shotFrom({0, 0, 0});
  shot->AddTarget(glass, {0, 0, 40});
  shot->AddTarget(board, {0, 0, 60});
  // The ring is set by hand, and the score must be this 20 once, although two targets are hit.
  shot->ring = 20;
  const double launched = eng::Time::time();
  ShootingBullet* bullet = gun_->Fire(shot);
  ASSERT_NE(bullet, nullptr);
  // The Ref turns false when the bullet is removed, where a plain pointer could no longer be
  // tested.
  eng::Ref<ShootingBullet> alive(bullet);
  // Long enough for 60 units (0.167 s) and the booking, but short of the removal one second later.
  runFor(0.3);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].first, "Glass");
  EXPECT_EQ(hits[1].first, "Board");
  // 40 units at 360 a second take 0.111 s. Events fall on frame boundaries, so the second target
  // below gets one more frame of tolerance.
  EXPECT_NEAR(hits[0].second - launched, 40.0 / 360.0, 1.5 * kFrame);
  EXPECT_NEAR(hits[1].second - launched, 60.0 / 360.0, 2.5 * kFrame);
  ASSERT_EQ(booked_.size(), 1u);
  EXPECT_NEAR(booked_[0] - hits[1].second, kFrame, 1e-6) << "booked the frame after the last point";
  EXPECT_EQ(data().gameScore, 20);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(alive->isHit());
  EXPECT_FALSE(alive->sceneObject().activeSelf()) << "hidden once the flight is over";
  runFor(1.1);
  EXPECT_FALSE(alive) << "removed a second later";
}

TEST_F(BulletFlightTest, AMovingTargetIsStillHitExactlyWhereTheShotMeetsIt) {
  ShootingTarget& board = ringTarget("Board", {0, 0, 36});
  auto shot = shotFrom({0, 0, 0});
  // The hit point lies (0.5, 0.5, 0) from the board's centre; that offset must travel with the
  // board.
  shot->AddTarget(board, {0.5f, 0.5f, 36});
  glm::vec3 arrived{0};
  board.onHited.add([&](ShootingTarget* t) { arrived = t->transform().position(); });
  ShootingBullet* bullet = gun_->Fire(shot);
  eng::Ref<ShootingBullet> alive(bullet);
  glm::vec3 lastBullet{0}, hitPointThen{0};
  for (int i = 0; i < 10 && booked_.empty(); ++i) {
    board.transform().position(board.transform().position() + glm::vec3(0.3f, 0, 0));
    frame();
    // Noted only while the bullet is visible, so the last pair kept belongs to the final frame of
    // the flight.
    if (alive && alive->sceneObject().activeSelf()) {
      lastBullet = alive->transform().position();
      hitPointThen = board.transform().position() + glm::vec3(0.5f, 0.5f, 0);
    }
  }
  ASSERT_EQ(booked_.size(), 1u);
  // Proves that the board really moved: at 0.3 a frame, passing 1.0 takes four moves.
  EXPECT_GT(board.transform().position().x, 1.0f);
  EXPECT_LT(glm::length(lastBullet - hitPointThen), 1e-4f)
      << "the bullet ends on the hit point of the target where it is now";
}

TEST_F(BulletFlightTest, AMissFiftyUnitsAwayTakesItsTimeOnTheGameClockAndSlowsWithIt) {
  for (const float scale : {1.0f, 0.25f}) {
    booked_.clear();
    eng::Time::timeScale(scale);
    auto shot = shotFrom({0, 0, 0});
    // A position without a target: the bullet flies there and hits nothing, yet the shot is still
    // booked.
    shot->targetPositions.push_back({0, 0, 50});
    const double launched = eng::Time::time();
    const double launchedReal = eng::Time::unscaledTime();
    gun_->Fire(shot);
    for (int i = 0; i < 200 && booked_.empty(); ++i) frame();
    ASSERT_EQ(booked_.size(), 1u) << scale;
    // 50 units take 0.139 s of game time at either scale. At 0.25 that is 0.556 s of real time,
    // and a frame covers a quarter of the game time, so the tolerance shrinks with it.
    EXPECT_NEAR(booked_[0] - launched, 50.0 / 360.0, 2 * kFrame * scale) << scale;
    EXPECT_NEAR(eng::Time::unscaledTime() - launchedReal, 50.0 / 360.0 / scale, 2 * kFrame) << scale;
  }
  // The time scale is global and would slow whatever runs next.
  eng::Time::timeScale(1);
}

TEST_F(BulletFlightTest, EdgeShotsNoDataNoTemplateAndEqualPointsNeverHang) {
  EXPECT_EQ(gun_->Fire(nullptr), nullptr) << "no fire data: no bullet";
  // Two equal points in a row: the zero-length segment ends at once.
  ShootingTarget& board = ringTarget("Board", {0, 0, 10});
  // The start equals the target's point, so the first segment has no length; the hit and the
  // booking must still come once each.
  auto shot = shotFrom({0, 0, 10});
  shot->AddTarget(board, {0, 0, 10});
  int hits = 0;
  board.onHited.add([&](ShootingTarget*) { ++hits; });
  gun_->Fire(shot);
  frames(4);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(booked_.size(), 1u);

  // Without a template Fire logs an error and returns null.
  gun_->bullet = nullptr;
  eng::LogCapture cap;
  EXPECT_EQ(gun_->Fire(shotFrom({0, 0, 0})), nullptr);
  EXPECT_TRUE(cap.containsError("no bullet template"));
  // The rig does not wait for a bullet that never left.
  rig().Fire();
  // With no bullet to report back, the rig must still return to Wait within ten frames.
  EXPECT_TRUE(runUntil(S::Wait, 10));
}

}  // namespace
}  // namespace farshot
