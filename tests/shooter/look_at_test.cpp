// Aiming the view at an object (the look_at script command): within the view's limits,
// refused while the view cannot be turned.
#include "shooter/look_at.h"

#include <gtest/gtest.h>

#include "match/fire_data.h"
#include "shooter_fixture.h"

namespace farshot {
namespace {

class LookAtTest : public testing::ShooterTest {};

TEST_F(LookAtTest, TheViewTurnsOntoTheTargetOrStopsAtItsLimit) {
  ShootingTarget& board = ringTarget("Board", {4, 2.5f, 20});
  play();
  ASSERT_TRUE(runUntil(S::Wait));
  std::string error;
  ASSERT_TRUE(LookAt(rig(), board.transform().position(), error)) << error;
  EXPECT_EQ(rig().GetFrieData()->ring, 10) << "the shot now meets the bull's-eye";

  EXPECT_FALSE(LookAt(rig(), {40, 0.1f, 10}, error)) << "63 degrees to the right";
  EXPECT_NE(error.find("beyond the view's reach"), std::string::npos) << error;
  EXPECT_FLOAT_EQ(rig().rotateViewX, 35);

  rig().Fire();
  frame();
  ASSERT_EQ(rig().gamingStatus(), S::BulletFly);
  EXPECT_FALSE(LookAt(rig(), board.transform().position(), error));
  EXPECT_NE(error.find("BulletFly"), std::string::npos) << error;
}

}  // namespace
}  // namespace farshot
