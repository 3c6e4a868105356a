// The computer's turn in battle: it takes aim without zooming, follows the moving target,
// fires a drawn ring on the target group, and hands the turn back.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/tweens/olo_tween_runtime.h"
#include "match/fire_data.h"
#include "shooter/ui_red_dot_ui.h"
#include "shooter_fixture.h"
#include "targets/shooting_target_setting.h"

namespace farshot {
namespace {

using testing::kFrame;

// A shooter scene whose level 0 is switched to Battle mode, so that turns pass between the player
// and the computer.
class BattleAimTest : public testing::ShooterTest {
 protected:
  void buildScene() override {
    // The base scene has to exist first, since the next line changes its level.
    ShooterTest::buildScene();
    level(0).m_gameMode = ShootingGameMode::Battle;
  }
  // The group the computer shoots at: one ring target riding on a tween.
  ShootingTarget& targetGroup() {
    eng::SceneObject& group = world().createObject("Group");
    group.transform().position({0, 0, 20});
    auto& setting = group.addComponent<ShootingTargetSetting>();
    eng::SceneObject& mover = group.createChild("Mover");
    auto& tween = mover.addComponent<Olo_TweenRuntime>();
    // The tween must not run by itself: a test moves the Mover by hand, at a moment it knows.
    tween.awakePlay = false;
    controller().m_targetSetting = &setting;
    ShootingTarget& board = ringTarget("Board", {0, 0.1f, 20});
    board.transform().setParent(&mover.transform());
    return board;
  }
};

TEST_F(BattleAimTest, TheComputerAimsUnzoomedFollowsTheTargetFiresAndHandsTheTurnBack) {
  play();
  ShootingTarget& board = targetGroup();
  frame();
  // Guards the setup: the rest of the test needs a setting that knows its moving part.
  ASSERT_NE(dynamic_cast<ShootingTargetSetting&>(*controller().targetSetting()).moveTran(), nullptr);
  ASSERT_EQ(data().currentPlayer, GameController::mPlayer) << "the player shoots first";
  eng::SceneObject& overlay = rig().sceneObject().createChild("Overlay");
  auto& redDotUI = overlay.addComponent<UI_RedDotUI>();
  eng::SceneObject& group = overlay.createChild("UI");
  redDotUI.ui = &group;
  frame();

  // The player's shot at the board; its NextRound passes the turn.
  rig().Fire();
  ASSERT_TRUE(runUntil(S::Wait, 30));
  EXPECT_EQ(data().currentPlayer, GameController::oPlayer);
  EXPECT_TRUE(rig().isAIControl()) << "the computer's turn begins with its aim";
  EXPECT_GE(rig().aiAimTime, 2.0f);
  EXPECT_LE(rig().aiAimTime, 7.0f);
  // Recording starts only now, after the player's shot, so the list below holds the computer's
  // statuses alone.
  recordStatuses();
  const double began = eng::Time::time();
  ASSERT_TRUE(runUntil(S::Aim, 200));
  EXPECT_NEAR(eng::Time::time() - began, 1.1, 2 * kFrame) << "0.4 s, then the 0.7 s rise, no zoom";
  EXPECT_FLOAT_EQ(mainCamera().fieldOfView(), 65) << "the computer never zooms";
  EXPECT_FALSE(group.activeSelf()) << "the scope overlay never shows for the computer";
  EXPECT_EQ(statusList(), (std::vector<S>{S::Aim})) << "the computer's aim skips ToAim";

  // The delayed Aim of the player's shot comes during the computer's aim and changes nothing.
  int fires = 0;
  // The handler copies the data, because the checks on it run after the shot is over.
  FireData shot;
  rig().onFire.add([&](FireData* d) {
    ++fires;
    shot = *d;
  });
  const double aimed = eng::Time::time();
  // Moves the Mover, which carries the board with it. One frame later the camera must already
  // point there: a dot product above 0.9999 allows less than one degree of error.
  board.transform().parent()->localPosition({2, 0, 0});  // the tween moves the target
  frame();
  const glm::vec3 toTarget =
      glm::normalize(board.transform().parent()->position() - mainCamera().transform().position());
  EXPECT_GT(glm::dot(mainCamera().transform().forward(), toTarget), 0.9999f)
      << "the camera keeps the target in view";
  // The aiming time runs from the arrival in Aim, so the frame spent on the camera check above is
  // part of it.
  const float aimFor = rig().aiAimTime;
  ASSERT_TRUE(runUntil(S::Fire, 1000));
  EXPECT_NEAR(eng::Time::time() - aimed, aimFor, 2 * kFrame) << "it fires once its aiming time is over";
  ASSERT_TRUE(runUntil(S::Wait, 60));
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(shot.targets.size(), 1u) << "a ring the board has";
  // The ring is drawn at random, so the test sets a lower bound and then compares the score with
  // the ring that was fired, not with a fixed number.
  EXPECT_GE(shot.ring, 8);
  EXPECT_EQ(GameController::oPlayer->rounds[0].score, shot.ring) << "booked to the computer's side";
  EXPECT_FALSE(rig().isAIControl());
  EXPECT_EQ(data().currentPlayer, GameController::mPlayer) << "the turn is the player's again";
}

TEST_F(BattleAimTest, NoTargetWithTheDrawnRingIsAMissBookedAtOnce) {
  play();
  ShootingTarget& board = targetGroup();
  board.ringDatas.resize(1);  // only the 10: every draw but 10 misses
  // With 3 as the only ring left, even a draw of 10 finds no match, so the miss does not depend on
  // chance.
  board.ringDatas[0].ring = 3;
  frame();
  // Starts the computer's aim directly, without a player's shot before it.
  rig().AIAim();
  ASSERT_TRUE(runUntil(S::Aim, 200));
  int fired = 0;
  controller().onFired.add([&](FireData* d) {
    ++fired;
    EXPECT_TRUE(d->isMiss());
    EXPECT_EQ(d->ring, 0);
  });
  rig().Fire();
  frames(4);
  EXPECT_EQ(fired, 1) << "an empty path is booked in the first frame of the flight";
}

// Both sides turn the same rig through rotateViewX and rotateViewY, so the player's angles must
// come back after the computer has aimed and fired.
TEST_F(BattleAimTest, AfterTheComputersTurnThePlayerHasTheirOwnViewAndTheComputersGunIsSeen) {
  play();
  targetGroup();
  frame();
  // Angles other than zero, so that a view merely reset to zero would not pass for the player's
  // own.
  rig().rotateViewX = 10;
  rig().rotateViewY = -5;
  rig().ResetView();

  rig().Aim();
  ASSERT_TRUE(runUntil(S::Aim, 200));
  ASSERT_FALSE(rig().gunCamera()->sceneObject().activeSelf()) << "through the scope the gun is not drawn";
  rig().Fire();
  ASSERT_TRUE(runUntil(S::Wait, 30));
  ASSERT_TRUE(rig().isAIControl());
  // Half a second in lies after the 0.4 s wait and before the 1.1 s at which the aim is complete.
  frames(static_cast<int>(0.5 / kFrame));  // past the shot's delayed CancelAim, in the rise
  EXPECT_TRUE(rig().gunCamera()->sceneObject().activeSelf()) << "the computer's gun is seen as it rises";
  // Taken after the player's recoil and before the computer's shot, so these values hold the first
  // kick and not the second.
  const float yaw = rig().rotateViewX;
  const float pitch = rig().rotateViewY;
  EXPECT_FLOAT_EQ(pitch, -5 - ShootingPlayerController::kRecoilPitch) << "the player's own kick stays";

  ASSERT_TRUE(runUntil(S::Fire, 1000));
  ASSERT_TRUE(runUntil(S::Wait, 60));
  ASSERT_EQ(data().currentPlayer, GameController::mPlayer);
  EXPECT_FLOAT_EQ(rig().rotateViewX, yaw);
  EXPECT_FLOAT_EQ(rig().rotateViewY, pitch) << "the computer's kick is not left on the player's view";
  // Euler angles may read back a full turn away: 355 against a pitch of -5 differs by 360, which
  // remainder turns into 0.
  EXPECT_NEAR(std::remainder(rig().cameraView->localEulerAngles().x - pitch, 360.0f), 0, 1e-3f)
      << "and the view shows it";
  EXPECT_NEAR(std::remainder(rig().transform().localEulerAngles().y - yaw, 360.0f), 0, 1e-3f);
}

TEST_F(BattleAimTest, APauseDuringTheComputersAimKeepsTheTurnTheComputers) {
  play();
  targetGroup();
  frame();
  rig().Fire();
  ASSERT_TRUE(runUntil(S::Wait, 30));
  ASSERT_TRUE(runUntil(S::Aim, 200));
  rig().CancelAim();  // what the pause screen does when it opens
  EXPECT_TRUE(rig().isAIControl()) << "the player must not take over the computer's turn";
  int fires = 0;
  // Added after the player's shot, so it counts only the computer's; the pause must neither
  // swallow that shot nor double it.
  rig().onFire.add([&](FireData*) { ++fires; });
  ASSERT_TRUE(runUntil(S::Fire, 1000));
  ASSERT_TRUE(runUntil(S::Wait, 60));
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(data().currentPlayer, GameController::mPlayer);
}

}  // namespace
}  // namespace farshot
