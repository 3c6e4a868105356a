// Spawn areas: points inside the scaled, axis-aligned box; the registry's choice by type and
// kind; areas destroyed with their objects leave the registry at the next draw. And the
// speed-driven gait of VelociraptorController.
#include "levels/shooting_characters_area.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "targets/shooting_characters.h"
#include "targets/velociraptor_controller.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

using Area = ShootingCharactersArea::AreaType;
using Kind = ShootingCharacters::CharactersType;

// The registry of areas is static and outlives each test's world, so it is emptied both before and
// after a test; otherwise areas of an earlier test could be drawn here. The fixed seed makes the
// random points repeat from run to run.
class AreaTest : public testing::TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    ShootingCharactersArea::m_shootingAreas.clear();
    eng::Random::seed(3);
  }
  void TearDown() override {
    ShootingCharactersArea::m_shootingAreas.clear();
    TargetsTest::TearDown();
  }
  // The component enters itself in the registry, so tests never add an area by hand. Type, kind
  // and size are set afterwards and are read when a point is drawn.
  ShootingCharactersArea& area(Area type, Kind kind, glm::vec3 at, glm::vec3 size,
                               glm::vec3 scale = glm::vec3(1)) {
    eng::SceneObject& o = world().createObject("Area");
    o.transform().position(at);
    o.transform().localScale(scale);
    o.transform().eulerAngles(glm::vec3(0, 45, 0));  // ignored: the box stays axis-aligned
    ShootingCharactersArea& a = o.addComponent<ShootingCharactersArea>();
    a.areaType = type;
    a.charactersType = kind;
    a.size = size;
    return a;
  }
};

TEST_F(AreaTest, PointsFallInsideTheBoxScaledByTheObjectAndNotTurnedWithIt) {
  // Size times scale gives a box of 20 by 2 by 20 centred on the object, so x runs from -5 to 15,
  // y from 0 to 2 and z from -13 to 7.
  ShootingCharactersArea& a = area(Area::Live, Kind::Terrestrial, {5, 1, -3}, {10, 2, 10}, {2, 1, 2});
  // Starting with the bounds inside out lets the first point set both of them.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 2000; ++i) {
    const glm::vec3 p = a.GetRandomPoint();
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  EXPECT_GE(lo.x, 5 - 10.0f);
  EXPECT_LE(hi.x, 5 + 10.0f);
  EXPECT_GE(lo.y, 1 - 1.0f);
  EXPECT_LE(hi.y, 1 + 1.0f);
  EXPECT_GE(lo.z, -3 - 10.0f);
  EXPECT_LE(hi.z, -3 + 10.0f);
  // The outermost unit is a twentieth of the side, so 2000 evenly spread points all but surely
  // reach it.
  EXPECT_LT(lo.x, 5 - 9.0f) << "the whole box is used, corners included";
  EXPECT_GT(hi.z, -3 + 9.0f);
}

TEST_F(AreaTest, TheRegistryPicksByTypeAndKindAndForgetsDestroyedAreas) {
  area(Area::Live, Kind::Terrestrial, {0, 0, 0}, {2, 0, 2});
  ShootingCharactersArea& hide = area(Area::Hide, Kind::Terrestrial, {50, 0, 50}, {2, 0, 2});
  EXPECT_EQ(ShootingCharactersArea::areasCount(), 2);
  // No mesh in this scene: the box point itself comes back.
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 p = ShootingCharactersArea::GetRandomPoint(Area::Hide, Kind::Terrestrial);
    EXPECT_NEAR(p.x, 50, 1.0f + 1e-4f);
    EXPECT_NEAR(p.z, 50, 1.0f + 1e-4f);
  }
  // An absent area is not an error: the caller gets the origin and cannot tell it from a real
  // point there. The hide area stands at (50, 0, 50), so the two answers cannot be confused.
  EXPECT_EQ(ShootingCharactersArea::GetRandomPoint(Area::Hide, Kind::Flying), glm::vec3(0))
      << "no flying hide area: the world origin";

  // Destroying the object does not touch the registry. The draw two lines down clears out the dead
  // entry even though it finds no area to return.
  world().destroyNow(hide.sceneObject());
  EXPECT_EQ(ShootingCharactersArea::areasCount(), 2) << "a dead entry stays until the next draw";
  EXPECT_EQ(ShootingCharactersArea::GetRandomPoint(Area::Hide, Kind::Terrestrial), glm::vec3(0));
  EXPECT_EQ(ShootingCharactersArea::areasCount(), 1);
}

TEST_F(AreaTest, VelociraptorFeedsTheMeasuredSpeedAndKeepsItThroughAPause) {
  eng::SceneObject& o = world().createObject("Raptor");
  eng::Animator& anim = o.addComponent<eng::Animator>();
  o.addComponent<VelociraptorController>();
  // The step after this gives the controller a first position to measure from; the speed is the
  // distance moved divided by the frame's time, 1 / 0.05 = 20.
  step();
  o.transform().position(glm::vec3(1, 0, 0));  // one unit in one 0.05 s frame
  step();
  EXPECT_NEAR(anim.getFloat("Velocity"), 20.0f, 1e-3f);
  step();
  EXPECT_NEAR(anim.getFloat("Velocity"), 0.0f, 1e-6f);
  o.transform().position(glm::vec3(1, 0, 2));
  // Two units moved in zero time would divide by zero, and an infinite or undefined gait value
  // would then reach the animator.
  eng::Time::timeScale(0);  // a paused frame takes no game time
  step();
  EXPECT_FALSE(std::isnan(anim.getFloat("Velocity")) || std::isinf(anim.getFloat("Velocity")));
  // The time scale is global, so leaving it at 0 would stop the clock for later tests.
  eng::Time::timeScale(1);
}

}  // namespace
}  // namespace farshot
