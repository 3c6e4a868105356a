// The shipped animal templates: every organ zone of the deer and the boar can be shot from
// the side wherever it stands and however it faces (the zones ride on the body); the deer's
// animator answers the
// parameters the animal sets, and a dead deer keeps its body while its zones go.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template_cache.h"
#include "targets/shooting_characters.h"
#include "targets/shooting_target.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

using O = ShootingOrganTargetType;

class DeerTemplateTest : public testing::TargetsTest {
 protected:
  eng::SceneObject& place(const char* name, glm::vec3 at, float yaw = 0) {
    eng::SceneObject* original = eng::loadTemplate(name);
    EXPECT_NE(original, nullptr) << name;
    return *world().instantiate(*original, at, glm::quat(glm::vec3(0, glm::radians(yaw), 0)));
  }
  // The first organ zone a ray from `from` through `to` meets.
  static ShootingTarget* shoot(glm::vec3 from, glm::vec3 to) {
    for (const eng::PhysicsHit& hit : eng::Physics::raycastAll(from, to - from)) {
      eng::SceneObject* o = hit.object.get();
      if (ShootingTarget* t = o ? o->getComponent<ShootingTarget>() : nullptr) return t;
    }
    return nullptr;
  }
  void shootFromTheSide(eng::SceneObject& animal);
  static ShootingTarget* zone(eng::SceneObject& deer, O organ) {
    for (ShootingTarget* t : deer.getComponentsInChildren<ShootingTarget>(true))
      if (t->organTargetType() == organ) return t;
    return nullptr;
  }
};

// Where to aim at each zone (a point of the zone in its own coordinates) and from which
// side of the deer: the near legs hide the far ones.
struct Aim {
  O organ;
  glm::vec3 local;
  float side;  // -1 from the deer's left, +1 from its right
};
constexpr Aim kAims[] = {
    {O::Heart, {0, 0, 0}, -1},       {O::Lung, {0, 0, 0}, -1},    {O::Body, {0, 0, -0.2f}, -1},
    {O::Neck, {0, 0.12f, 0}, -1},    {O::Head, {0, 0, 0}, -1},    {O::LeftArm, {0, 0, 0}, -1},
    {O::RightArm, {0, 0, 0}, 1},     {O::LeftLeg, {0, 0, 0}, -1}, {O::RightLeg, {0, 0, 0}, 1},
};

TEST_F(DeerTemplateTest, EveryOrganCanBeShotFromTheSideWhereverTheAnimalStandsAndFaces) {
  for (const char* name : {"Targets/Deer", "Targets/Boar"}) {
    SCOPED_TRACE(name);
    eng::SceneObject& animal = place(name, {0, 0, 10});
    shootFromTheSide(animal);
    animal.transform().position({500, 0, 500});  // out of the next one's line of fire
  }
}

void DeerTemplateTest::shootFromTheSide(eng::SceneObject& deer) {
  step();
  ASSERT_NE(deer.getComponent<ShootingCharacters>(), nullptr);
  ASSERT_NE(deer.getComponent<eng::NavMeshAgent>(), nullptr) << "an animal without an agent never moves";
  struct Pose {
    glm::vec3 at;
    float yaw;
  };
  for (const Pose pose : {Pose{{0, 0, 10}, 0}, Pose{{12, 0, 40}, 90}, Pose{{-7, 0, 25}, 215}}) {
    deer.transform().position(pose.at);
    deer.transform().eulerAngles({0, pose.yaw, 0});
    for (const Aim& aim : kAims) {
      ShootingTarget* target = zone(deer, aim.organ);
      ASSERT_NE(target, nullptr) << "no zone for " << organTargetTypeName(aim.organ);
      const glm::vec3 point = target->transform().transformPoint(aim.local);
      const glm::vec3 from = point + deer.transform().right() * (6.0f * aim.side);
      ShootingTarget* hit = shoot(from, point);
      ASSERT_NE(hit, nullptr) << organTargetTypeName(aim.organ) << " at yaw " << pose.yaw;
      EXPECT_EQ(hit->organTargetType(), aim.organ) << "at yaw " << pose.yaw;
      EXPECT_EQ(hit->targetType, ShootingTarget::ShootingTargetType::Organs);
      EXPECT_EQ(hit->GetRing(point), 0) << "animals score by kills, not points";
    }
  }
}

TEST_F(DeerTemplateTest, TheAnimatorFollowsTheAnimalsParametersAndTheLegZonesSwingWithTheLegs) {
  eng::SceneObject& deer = place("Targets/Deer", {0, 0, 10});
  step();
  // The parameters are set here by hand, not by the animal's own wandering.
  deer.getComponent<ShootingCharacters>()->enabled(false);
  eng::Animator* anim = deer.getComponent<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  ShootingTarget* leg = zone(deer, O::LeftArm);
  ASSERT_NE(leg, nullptr);
  anim->setFloat("Speed", 0);
  step(3);
  const glm::vec3 standing = leg->transform().position() - deer.transform().position();

  struct Case {
    float speed;
    const char* trigger;
    const char* state;
  };
  // The values ShootingCharacters sets: walking 1, running 2, alerted 0.06, resting 0.
  for (const Case k : {Case{0, nullptr, "Idle"}, Case{1, nullptr, "Walk"}, Case{2, nullptr, "Run"}, Case{0.06f, "Alert", "Alert"},
                       Case{2, nullptr, "Run"}, Case{0, nullptr, "Idle"}, Case{2, "Dead", "Dead"}}) {
    anim->setFloat("Speed", k.speed);
    if (k.trigger) anim->setTrigger(k.trigger);
    step(3);  // one transition a frame: Run -> Walk -> Idle
    EXPECT_EQ(anim->currentState(), k.state) << "Speed " << k.speed << (k.trigger ? k.trigger : "");
    if (std::string(k.state) == "Run") {
      float swing = 0;
      for (int i = 0; i < 10; ++i, step()) {
        const glm::vec3 running = leg->transform().position() - deer.transform().position();
        swing = std::max(swing, glm::length(running - standing));
      }
      EXPECT_GT(swing, 0.1f) << "the leg's zone swings with the running leg";
    }
  }
}

TEST_F(DeerTemplateTest, ADeadDeerKeepsItsBodyButNotItsZones) {
  eng::SceneObject& deer = place("Targets/Deer", {0, 0, 10});
  step();
  ShootingCharacters& animal = *deer.getComponent<ShootingCharacters>();
  ASSERT_EQ(animal.targets.size(), 9u) << "one zone per organ";
  zone(deer, O::Heart)->BulletHit(zone(deer, O::Heart)->transform().position());
  ASSERT_EQ(animal.status(), ShootingCharacters::CharactersStatus::Dead);
  EXPECT_EQ(animal.killedBy(), O::Heart);
  step(20);
  int drawn = 0;
  for (eng::MeshRenderer* r : deer.getComponentsInChildren<eng::MeshRenderer>())
    if (r->sceneObject().activeInHierarchy()) ++drawn;
  EXPECT_GT(drawn, 20) << "the body stays on the ground";
  for (const eng::Ref<ShootingTarget>& z : animal.targets) {
    ASSERT_TRUE(z);
    EXPECT_FALSE(z->sceneObject().activeInHierarchy()) << organTargetTypeName(z->organTargetType());
  }
  EXPECT_EQ(shoot({-6, 0.88f, 10.41f}, {0, 0.88f, 10.41f}), nullptr) << "later shots pass the body";
}

}  // namespace
}  // namespace farshot
