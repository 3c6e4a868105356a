// The shot cycle on game time: aiming (0.7 s rise, 0.7 s zoom), firing, the flight, the
// reload and the next round; the delayed CancelAim and Aim after a shot; the pause; the
// slow-motion last shot.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "match/fire_data.h"
#include "shooter_fixture.h"

namespace farshot {
namespace {

using testing::kFrame;

// Plays whole shots on a live rig, one 1/64 s frame at a time, and checks which status the rig is
// in, when it got there and what the match data say. Fire() changes the status at once, but the
// bullet leaves in the next frame in which game time moves. Two calls then fall due, counted from
// Fire(): CancelAimAfterFire at 0.15 s and Aim at 1.5 s, and much of what is tested is how they
// meet a pause, a reset, slow motion or a long flight. recordStatuses() needs the rig, so it
// follows play() and sees what comes after.
class ShotCycleTest : public testing::ShooterTest {};

TEST_F(ShotCycleTest, APlayersShotRunsTheCycleInOrderWithItsTimings) {
  ShootingTarget& board = ringTarget("Board", {0, 0.1f, 20});
  play();
  ASSERT_TRUE(rig().sceneObject().activeInHierarchy()) << "the rig found its gun root";
  ASSERT_NE(rig().gunController(), nullptr);
  ASSERT_NE(rig().redDot(), nullptr);
  EXPECT_EQ(rig().gunController()->bullet.get(), bulletT_) << "the rig hands its bullet to the live gun";
  EXPECT_EQ(rig().gunController()->sceneObject().parent()->name(), "Gun");
  EXPECT_FLOAT_EQ(mainCamera().fieldOfView(), 65);
  recordStatuses();

  // A press fed to frame() is handled in the frame that ends one kFrame from now, so the aim is
  // timed from there.
  const double pressed = eng::Time::time() + kFrame;
  frame([] { eng::Input::injectPress(500, 300); });
  EXPECT_EQ(rig().gamingStatus(), S::ToAim);
  // 0.7 s less half a frame is 44.3 frames, which runFor rounds up to 45: about 0.703 s after the
  // press, where the rise gives way to the zoom.
  runFor(0.7 - kFrame / 2);
  EXPECT_FLOAT_EQ(mainCamera().fieldOfView(), 65) << "the view zooms only once the gun is up";
  // 23 more frames make 1.06 s since the press, so about 0.36 s of the 0.7 s zoom has run.
  runFor(0.35);
  EXPECT_LT(mainCamera().fieldOfView(), 65) << "half-way through the zoom";
  EXPECT_GT(mainCamera().fieldOfView(), 39.5f);
  ASSERT_TRUE(runUntil(S::Aim));
  EXPECT_NEAR(statuses_.back().at - pressed, 1.4, 1.5 * kFrame);
  EXPECT_NEAR(mainCamera().fieldOfView(), 39.5f, 0.01f) << "a scope of zoom 50 aims at 39.5 degrees";
  EXPECT_FALSE(rig().gunCamera()->sceneObject().activeSelf()) << "the gun camera is off while aiming";
  frame([] { eng::Input::injectRelease(500, 300); });
  EXPECT_EQ(rig().gamingStatus(), S::Aim) << "lifting the finger neither fires nor cancels";
  ASSERT_NE(rig().fireData(), nullptr) << "the would-be shot is resolved every frame of Aim";
  EXPECT_EQ(rig().fireData()->ring, 10);

  std::vector<double> hits;
  board.onHited.add([&](ShootingTarget*) { hits.push_back(eng::Time::time()); });
  int fires = 0;
  rig().onFire.add([&](FireData* d) {
    ++fires;
    EXPECT_EQ(d->ring, 10);
  });
  const double fired = eng::Time::time();
  rig().Fire();
  EXPECT_EQ(rig().gamingStatus(), S::Fire);
  frame();
  EXPECT_EQ(rig().gamingStatus(), S::BulletFly);
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(data().fireCount, 1) << "the game controller counts the shot";
  ASSERT_TRUE(runUntil(S::Wait, 20));
  ASSERT_EQ(hits.size(), 1u);
  // The bullet leaves one frame after Fire(), so its flight is timed from there: 20 / 360 is 0.056
  // s, or 3.6 frames, and the hit has to fall on a whole frame.
  EXPECT_NEAR(hits[0] - (fired + kFrame), 20.0 / 360.0, kFrame) << "the bullet flies 360 units a second";
  EXPECT_EQ(data().gameScore, 10);
  EXPECT_EQ(data().roundCount, 1) << "NextRound followed the reload";
  EXPECT_NEAR(rig().rotateViewY, -0.4f, 1e-5f) << "the recoil shows at the reload";

  runFor(fired + 1.5 - eng::Time::time() + kFrame);
  EXPECT_EQ(rig().gamingStatus(), S::ToAim) << "the scope rises again 1.5 s after the shot";
  // Wait stands twice in a row: the reload enters it first, then the delayed CancelAim enters it
  // again although the rig is already waiting. The second one is entry 6, timed below.
  EXPECT_EQ(statusList(), (std::vector<S>{S::ToAim, S::Aim, S::Fire, S::BulletFly, S::LoadBullet, S::Wait,
                                          S::Wait, S::ToAim}));
  EXPECT_NEAR(statuses_[6].at - fired, 0.15, 1.5 * kFrame) << "the delayed CancelAim";
  EXPECT_TRUE(rig().gunCamera()->sceneObject().activeSelf()) << "CancelAim shows the gun camera again";
}

TEST_F(ShotCycleTest, APauseHoldsTheAimTheDelayedCallsAndTheRig) {
  play();
  frame([] { eng::Input::injectPress(500, 300); });
  runFor(0.5);
  eng::Time::timeScale(0);
  // runFor would loop for ever here, since it waits for game time, which stands still at scale 0.
  // 200 frames are 3.1 s of real time, well over the 1.4 s an aim takes.
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(rig().gamingStatus(), S::ToAim) << "paused: the aim neither finishes nor is cancelled";
  frame([] { eng::Input::injectRelease(500, 300); });
  EXPECT_EQ(rig().gamingStatus(), S::ToAim) << "paused: the touch controls do nothing";
  eng::Time::timeScale(1);
  // About 0.9 s of the aim is left, some 58 frames. An aim begun afresh would need about 90 and
  // miss the limit of 80.
  ASSERT_TRUE(runUntil(S::Aim, 80));

  recordStatuses();
  rig().Fire();
  eng::Time::timeScale(0);
  for (int i = 0; i < 300; ++i) frame();
  EXPECT_EQ(statusList(), (std::vector<S>{S::Fire})) << "paused: no shot leaves and no delayed call runs";
  eng::Time::timeScale(1);
  // CancelAim was due at 0.15 s and has run, so what is left is the Aim at 1.5 s, which the next
  // 1.3 s reach.
  runFor(0.3);
  EXPECT_TRUE(rig().isInvoking()) << "the delayed Aim is still due";
  runFor(1.3);
  EXPECT_EQ(rig().gamingStatus(), S::ToAim);
}

TEST_F(ShotCycleTest, DelayedCallsSurviveAResetAndStopOnceTheRigIsDisabled) {
  play();
  recordStatuses();
  rig().Fire();  // from Wait: at once, unzoomed
  rig().ResetPlayer();
  EXPECT_TRUE(rig().isInvoking(&ShootingPlayerController::CancelAimAfterFire))
      << "a reset keeps the delayed calls";
  EXPECT_TRUE(rig().isInvoking(&ShootingPlayerController::Aim));
  // 1.6 s is past the delayed Aim but well before that aim is complete at about 2.9 s, so ToAim is
  // still the last status.
  runFor(1.6);
  ASSERT_FALSE(statuses_.empty());
  EXPECT_EQ(statuses_.back().status, S::ToAim) << "the delayed Aim ran";

  // A shot whose scope would rise again after the match ended: the disabled rig stays down.
  ASSERT_TRUE(runUntil(S::Aim));
  rig().Fire();
  // By now the shot has landed and CancelAim has run, while Aim is still due a second later;
  // disabling the rig has to stop that one.
  runFor(0.5);
  rig().enabled(false);
  runFor(1.5);
  EXPECT_EQ(rig().gamingStatus(), S::Wait);
  rig().Fire();
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "a disabled rig takes no shot";
}

TEST_F(ShotCycleTest, TheSlowMotionLastShotCancelsTheDelayedCallsAndShowsTheHit) {
  ShootingTarget& board = ringTarget("Board", {0, 0.1f, 20});
  level(0).starScores = {10, 20, 1};  // the top goal is 1: no kill yet is one short of it
  play();
  ASSERT_TRUE(runUntil(S::Wait));
  data().fireCount = level(0).bulletLimit() - 1;  // the last bullet
  recordStatuses();
  rig().Fire();
  frame();
  ASSERT_EQ(rig().gamingStatus(), S::BulletFly);
  EXPECT_TRUE(rig().m_isSlowMotion);
  // Left in place, they would come due 0.15 s and 1.5 s after the shot, both within the 2 s for
  // which the hit is shown, and would take the rig out of it.
  EXPECT_FALSE(rig().isInvoking(&ShootingPlayerController::CancelAimAfterFire))
      << "the slow-motion test cancels them";
  EXPECT_FALSE(rig().isInvoking(&ShootingPlayerController::Aim));
  EXPECT_FALSE(rig().gunRoot->sceneObject().activeSelf()) << "the gun disappears";
  EXPECT_NEAR(eng::Time::timeScale(), 0.001f, 1e-6f);
  const glm::vec3 muzzle = rig().gunController()->firePosition->position();
  EXPECT_LT(glm::length(mainCamera().transform().position() - (muzzle + glm::vec3(-0.4f, 0.6f, 1.0f))), 0.05f)
      << "no bullet left: the camera watches from ahead of the muzzle";

  float lastScale = eng::Time::timeScale();
  int framesFlown = 0;
  // The time scale may only climb during the flight, from 0.001 to at most 0.05. The status is
  // looked at again after each frame because the landing puts the scale back to 1, which would
  // break the upper bound.
  while (rig().gamingStatus() == S::BulletFly && framesFlown < 5000) {
    frame();
    ++framesFlown;
    if (rig().gamingStatus() != S::BulletFly) break;
    EXPECT_GE(eng::Time::timeScale(), lastScale);
    EXPECT_LE(eng::Time::timeScale(), 0.05f + 1e-6f);
    lastScale = eng::Time::timeScale();
  }
  ASSERT_EQ(rig().gamingStatus(), S::ShowHitPos);
  // At full speed 20 units take about four frames; even at the top scale of 0.05 they would take
  // about 71, and the slower start adds more.
  EXPECT_GT(framesFlown, 100) << "the flight is slowed down";
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1) << "the hit display runs at full speed";
  EXPECT_NEAR(glm::length(mainCamera().transform().position() - board.transform().position()), 3.0f, 0.3f)
      << "the camera jumps to 3 units from the target (and shakes)";
  EXPECT_TRUE(mainCamera().getComponent<CameraShake>()->isShake);
  const double shown = eng::Time::time();
  ASSERT_TRUE(runUntil(S::Wait, 400));
  EXPECT_NEAR(eng::Time::time() - shown, 2.0 + kFrame, 2 * kFrame) << "the hit is shown for 2 s";
  // Unlike after an ordinary shot, there is no second Wait and no ToAim, as both delayed calls are
  // gone.
  EXPECT_EQ(statusList(), (std::vector<S>{S::Fire, S::BulletFly, S::ShowHitPos, S::LoadBullet, S::Wait}));
  EXPECT_EQ(controller().gameStatus, GameController::GameStatus::LevelComplete);
  runFor(2);
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "the rig does not raise the scope by itself";
}

TEST_F(ShotCycleTest, AShotStillFlyingAtTheEarlyResetStillEndsItsRound) {
  ringTarget("Far", {0, 0.1f, 90});  // 90 units: the flight outlasts the 0.15 s CancelAim
  play();
  ASSERT_TRUE(runUntil(S::Wait));
  recordStatuses();
  rig().Fire();
  // 90 units take 0.25 s, so 0.2 s lies between the CancelAim at 0.15 s and the landing.
  runFor(0.2);
  EXPECT_EQ(rig().gamingStatus(), S::Wait) << "CancelAim reset the rig while the bullet flies";
  EXPECT_EQ(data().roundCount, 0);
  runFor(0.2);
  EXPECT_EQ(data().gameScore, 10);
  EXPECT_EQ(data().roundCount, 1) << "the round ends when the bullet lands";
  runFor(0.5);
  EXPECT_EQ(data().roundCount, 1) << "once";
}

TEST_F(ShotCycleTest, TheLastBulletIsJudgedOnlyOnceItHasLanded) {
  // 100 units take 0.28 s: the early reset comes first. Limits of both kinds must wait.
  struct Case {
    ShootingGameLimitType limit;
  };
  // Each case gets a new world, so that the score, the clock and the stored stars of one cannot
  // decide the other.
  for (const Case k : {Case{ShootingGameLimitType::Bullet}, Case{ShootingGameLimitType::Time}}) {
    newWorld();
    ringTarget("Far", {0, 0.1f, 100});
    level(0).m_limitType = k.limit;
    level(0).m_bulletLimit = 1;
    level(0).m_timeLimit = 1;
    play();
    ASSERT_TRUE(runUntil(S::Wait));
    // The shot leaves after about 0.86 s and lands 0.28 s later, past the 1 s limit. When the
    // status is checked 0.2 s into the flight, the time is already up.
    if (k.limit == ShootingGameLimitType::Time) runFor(0.85);  // time runs out in flight
    rig().Fire();
    runFor(0.2);
    ASSERT_EQ(rig().gamingStatus(), S::Wait) << "the early reset came while the bullet flies";
    EXPECT_EQ(controller().gameStatus, GameController::GameStatus::Gaming) << "not judged in flight";
    runFor(0.5);
    EXPECT_EQ(data().gameScore, 10);
    EXPECT_EQ(controller().gameStatus, GameController::GameStatus::LevelComplete)
        << "a ring-10 hit on the last bullet wins (limit " << static_cast<int>(k.limit) << ")";
    EXPECT_EQ(data().starLevel, 1);
    EXPECT_EQ(store().getInt(level(0).starCountKey()), 1);
  }
}

}  // namespace
}  // namespace farshot
