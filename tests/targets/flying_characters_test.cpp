// Birds: perched where they were put, they take off and fly at the height of the flying areas;
// alerted they stay about the place; sent to run they fly to a flying hide area and escape
// there; shot, they drop out of the sky, keep their way a little, lie on the ground and are
// heard landing; and a bird in flight can be hit on its zones.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/template_cache.h"
#include "targets/animal_sounds.h"
#include "targets/flying_characters.h"
#include "targets/shooting_characters.h"
#include "levels/shooting_characters_area.h"
#include "targets/shooting_target.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

using Area = ShootingCharactersArea::AreaType;
using Kind = ShootingCharacters::CharactersType;
using Status = ShootingCharacters::CharactersStatus;

class FlyingCharactersTest : public testing::TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    ShootingCharactersArea::m_shootingAreas.clear();
    eng::SceneObject& ground = world().createObject("Ground");
    ground.transform().position({0, -0.5f, 0});
    ground.addComponent<eng::BoxCollider>().size(glm::vec3(400, 1, 400));
    area(Area::Live, {0, 20, 40}, {30, 4, 30});
    area(Area::Hide, {120, 25, 0}, {6, 2, 6});
    area(Area::Live, {0, 0, 0}, {4, 0, 4}, Kind::Terrestrial);  // a walkers' area the birds ignore
    eng::SceneObject* original = eng::loadTemplate("Animals/Bird");
    ASSERT_NE(original, nullptr);
    bird_ = world().instantiate(*original, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
    step();
  }
  void TearDown() override {
    ShootingCharactersArea::m_shootingAreas.clear();
    TargetsTest::TearDown();
  }
  void area(Area type, glm::vec3 at, glm::vec3 size, Kind kind = Kind::Flying) {
    eng::SceneObject& o = world().createObject("Area");
    o.transform().position(at);
    auto& a = o.addComponent<ShootingCharactersArea>();
    a.areaType = type;
    a.charactersType = kind;
    a.size = size;
  }
  ShootingCharacters& bird() { return *bird_->getComponent<ShootingCharacters>(); }
  glm::vec3 at() const { return bird_->transform().position(); }

  eng::SceneObject* bird_ = nullptr;
};

TEST_F(FlyingCharactersTest, PerchedThenFliesAtTheHeightOfTheFlyingAreas) {
  ASSERT_EQ(bird_->getComponent<eng::Animator>()->currentState(), "Perch");
  stepFor(1.0);
  EXPECT_FALSE(bird_->getComponent<FlyingCharacters>()->flying()) << "it sits a while first";
  stepFor(20.0);
  EXPECT_TRUE(bird_->getComponent<FlyingCharacters>()->flying());
  EXPECT_GT(at().y, 12.0f) << "up at the flying areas, not on the ground mesh";
  EXPECT_EQ(bird_->getComponent<eng::Animator>()->currentState(), "Flight");
  EXPECT_GT(bird_->getComponent<eng::Animator>()->getFloat("Velocity"), 3.0f);
  // Its zones fly with it: a shot from the side at its heart meets the bird (the heart, or a
  // wing beating down across it).
  ShootingTarget* heart = nullptr;
  for (ShootingTarget* t : bird_->getComponentsInChildren<ShootingTarget>())
    if (t->organTargetType() == ShootingOrganTargetType::Heart) heart = t;
  ASSERT_NE(heart, nullptr);
  const glm::vec3 p = heart->transform().position();
  const auto hits = eng::Physics::raycastAll(p - bird_->transform().right() * 5.0f, bird_->transform().right());
  ASSERT_FALSE(hits.empty());
  const eng::SceneObject* first = hits.front().object.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->transform().root(), &bird_->transform());
  EXPECT_NE(first->getComponent<ShootingTarget>(), nullptr);
}

TEST_F(FlyingCharactersTest, AlertedItStaysAboutThePlaceAndSentRunningItEscapesToCover) {
  bird().Alert();
  stepFor(4.0);
  const glm::vec3 alerted = at();
  EXPECT_TRUE(bird_->getComponent<FlyingCharacters>()->flying()) << "an alarm puts it up at once";
  stepFor(8.0);
  EXPECT_LT(glm::distance(at(), alerted), 20.0f) << "circles where it was";
  bird().Run();
  stepFor(30.0);
  EXPECT_EQ(bird().status(), Status::RunOut);
  EXPECT_LT(glm::distance(at(), glm::vec3(120, 25, 0)), 8.0f) << "in the flying hide area";
}

TEST_F(FlyingCharactersTest, ShotItFallsToTheGroundAndIsHeardLanding) {
  stepFor(20.0);
  ASSERT_GT(at().y, 12.0f);
  const glm::vec3 hitAt = at();
  bird().OrganHit(ShootingOrganTargetType::Body);
  stepFor(1.0);
  EXPECT_LT(at().y, hitAt.y - 2.0f) << "dropping";
  stepFor(5.0);
  EXPECT_TRUE(bird_->getComponent<FlyingCharacters>()->fallen());
  EXPECT_NEAR(at().y, 0.0f, 0.05f) << "on the ground collider";
  EXPECT_EQ(bird_->getComponent<AnimalSounds>()->played().at("Land"), 1);
  EXPECT_EQ(bird_->getComponent<eng::Animator>()->currentState(), "Dead");
  const glm::vec3 lying = at();
  stepFor(3.0);
  EXPECT_EQ(at(), lying) << "and stays there";
}

}  // namespace
}  // namespace farshot
