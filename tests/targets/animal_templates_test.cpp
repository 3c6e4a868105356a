// The generated animals (Animals/<Kind>): every organ zone can be shot from the side wherever
// the animal stands and however it faces; the zones ride on the joints, so a leg's zone goes
// where the leg goes; at each gait's speed a foot on the ground stays put (the clips' strides
// match the speeds the blend plays them at); a dead animal keeps its body but not its zones;
// its clip events sound (footfalls, the alarm call, the landing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skinned_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template_cache.h"
#include "targets/animal_sounds.h"
#include "targets/shooting_characters.h"
#include "targets/shooting_target.h"
#include "targets/velociraptor_controller.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

using O = ShootingOrganTargetType;

constexpr const char* kWalkers[] = {"Animals/Stag", "Animals/Doe",  "Animals/Boar",  "Animals/Wolf",
                                    "Animals/Bear", "Animals/Hare", "Animals/Raptor"};

class AnimalTemplatesTest : public testing::TargetsTest {
 protected:
  eng::SceneObject& place(const char* name, glm::vec3 at, float yaw = 0) {
    eng::SceneObject* original = eng::loadTemplate(name);
    EXPECT_NE(original, nullptr) << name;
    return *world().instantiate(*original, at, glm::quat(glm::vec3(0, glm::radians(yaw), 0)));
  }
  static ShootingTarget* shoot(glm::vec3 from, glm::vec3 to) {
    for (const eng::PhysicsHit& hit : eng::Physics::raycastAll(from, to - from)) {
      eng::SceneObject* o = hit.object.get();
      if (ShootingTarget* t = o ? o->getComponent<ShootingTarget>() : nullptr) return t;
    }
    return nullptr;
  }
  static std::vector<ShootingTarget*> zones(eng::SceneObject& animal, O organ) {
    std::vector<ShootingTarget*> out;
    for (ShootingTarget* t : animal.getComponentsInChildren<ShootingTarget>(true))
      if (t->organTargetType() == organ) out.push_back(t);
    return out;
  }
  // The animal's own wandering is off: the test moves it and sets its parameters.
  eng::Animator& still(eng::SceneObject& animal) {
    step();
    animal.getComponent<ShootingCharacters>()->enabled(false);
    if (auto* agent = animal.getComponent<eng::NavMeshAgent>()) agent->enabled(false);
    return *animal.getComponent<eng::Animator>();
  }
};

TEST_F(AnimalTemplatesTest, EveryOrganCanBeShotFromTheSideWhereverTheAnimalStandsAndFaces) {
  struct Aim {
    O organ;
    float side;  // -1 from the animal's left, +1 from its right: the near legs hide the far ones
  };
  const Aim aims[] = {{O::Heart, -1},   {O::Lung, -1},     {O::Body, -1},    {O::Neck, -1},    {O::Head, -1},
                      {O::LeftArm, -1}, {O::RightArm, 1}, {O::LeftLeg, -1}, {O::RightLeg, 1}};
  for (const char* name : kWalkers) {
    SCOPED_TRACE(name);
    eng::SceneObject& animal = place(name, {0, 0, 10});
    still(animal);
    ASSERT_NE(animal.getComponent<eng::NavMeshAgent>(), nullptr) << "an animal without an agent never moves";
    for (const auto& [at, yaw] : {std::pair{glm::vec3(0, 0, 10), 0.0f}, std::pair{glm::vec3(12, 0, 40), 90.0f},
                                  std::pair{glm::vec3(-7, 0, 25), 215.0f}}) {
      animal.transform().position(at);
      animal.transform().eulerAngles({0, yaw, 0});
      for (const Aim& aim : aims) {
        const auto zs = zones(animal, aim.organ);
        ASSERT_FALSE(zs.empty()) << "no zone for " << organTargetTypeName(aim.organ);
        // A leg is aimed at below the body, at its shank's zone (the thigh is behind the flank).
        const glm::vec3 point = zs.back()->transform().position();
        ShootingTarget* hit = shoot(point + animal.transform().right() * (6.0f * aim.side), point);
        ASSERT_NE(hit, nullptr) << organTargetTypeName(aim.organ) << " at yaw " << yaw;
        EXPECT_EQ(hit->organTargetType(), aim.organ) << "at yaw " << yaw;
        EXPECT_EQ(hit->GetRing(point), 0) << "animals score by kills, not points";
      }
    }
    animal.transform().position({500, 0, 500});  // out of the next one's line of fire
  }
}

// Where a leg meets the ground: the sole joint on its shank's axis at the hoof's (or foot's)
// height, so a toe reaching forward of the axis does not count as sliding when the shank turns.
std::optional<glm::vec3> sole(eng::SceneObject& animal, const char* leg) {
  eng::Transform* t = animal.transform().find(std::string("Model/Body/") + leg + "/Knee/Sole");
  if (!t) return std::nullopt;
  return t->position();
}

TEST_F(AnimalTemplatesTest, AFootOnTheGroundStaysPutAtEveryGaitsSpeed) {
  for (const char* name : kWalkers) {
    for (const float speed : {1.0f, 2.5f, 4.0f}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(speed));
      eng::SceneObject& animal = place(name, {0, 0, 0});
      still(animal);
      ASSERT_TRUE(sole(animal, "LegBL"));
      // Walk it forward at the speed; the velocity controller measures it for the blend.
      // Frames of a 60 Hz screen: the quickest gaits last a quarter second.
      constexpr float kFrame = 1.0f / 60.0f;
      std::vector<glm::vec3> track;
      for (int i = 0; i < 240; ++i) {
        animal.transform().position(animal.transform().position() + animal.transform().forward() * (speed * kFrame));
        world().step(kFrame);
        if (i >= 90) track.push_back(*sole(animal, "LegBL"));
      }
      float low = 1e9f, high = -1e9f;
      for (const glm::vec3& p : track) low = std::min(low, p.y), high = std::max(high, p.y);
      // While the foot is down (within a tenth of its lift of its lowest), it should barely
      // move over the ground.
      const float down = low + 0.1f * (high - low);
      float slid = 0, span = 0;
      for (std::size_t i = 1; i < track.size(); ++i) {
        if (track[i].y > down || track[i - 1].y > down) continue;
        slid += glm::length(glm::vec2(track[i].x - track[i - 1].x, track[i].z - track[i - 1].z));
        span += speed * kFrame;
      }
      ASSERT_GT(span, 0) << "the foot never touched down";
      EXPECT_LT(slid / span, 0.3f) << "the planted foot slides with the body";
      animal.transform().position({500, 0, 500});
      world().destroyNow(animal);
    }
  }
}

TEST_F(AnimalTemplatesTest, TheAnimatorFollowsTheAnimalsParameters) {
  eng::SceneObject& deer = place("Animals/Doe", {0, 0, 10});
  eng::Animator& anim = still(deer);
  struct Case {
    float velocity;       // the measured speed, as VelociraptorController sets it
    float speed;          // what ShootingCharacters sets: resting 0, walking 1, alerted 0.06, running 2
    const char* trigger;  // and its triggers
    const char* state;
    const char* motion;
  };
  for (const Case k : {Case{0, 0, nullptr, "Move", "Idle"}, Case{1, 1, nullptr, "Move", "Walk"},
                       Case{2.4f, 1, nullptr, "Move", "Trot"}, Case{0, 0.06f, "Alert", "Alert", "Alert"},
                       Case{0, 0.06f, nullptr, "Alert", "Alert"}, Case{4.5f, 2, nullptr, "Move", "Run"},
                       Case{4.5f, 2, "Dead", "Dead", "Dead"}, Case{0, 2, nullptr, "Dead", "Dead"}}) {
    deer.getComponent<VelociraptorController>()->enabled(false);  // the case gives the speed
    anim.setFloat("Velocity", k.velocity);
    anim.setFloat("Speed", k.speed);
    if (k.trigger) anim.setTrigger(k.trigger);
    step(2);
    EXPECT_EQ(anim.currentState(), k.state) << "Velocity " << k.velocity << " Speed " << k.speed;
    EXPECT_EQ(anim.currentMotion(), k.motion) << "Velocity " << k.velocity << " Speed " << k.speed;
  }
}

TEST_F(AnimalTemplatesTest, LegZonesSwingWithTheRunningLegs) {
  eng::SceneObject& animal = place("Animals/Wolf", {0, 0, 10});
  eng::Animator& anim = still(animal);
  ShootingTarget* knee = nullptr;
  for (ShootingTarget* z : zones(animal, O::LeftArm))
    if (z->transform().parent()->sceneObject().name() == "Knee") knee = z;
  ASSERT_NE(knee, nullptr) << "the lower leg has a zone of its own";
  step(3);
  const glm::vec3 standing = knee->transform().position() - animal.transform().position();
  float swing = 0;
  for (int i = 0; i < 20; ++i) {
    animal.transform().position(animal.transform().position() + glm::vec3(0, 0, 4 * float(kDt)));
    step();
    swing = std::max(swing, glm::length(knee->transform().position() - animal.transform().position() - standing));
  }
  EXPECT_EQ(anim.currentMotion(), "Run");
  EXPECT_GT(swing, 0.1f) << "the zone of the shank goes where the shank goes";
}

TEST_F(AnimalTemplatesTest, ADeadAnimalKeepsItsBodyButNotItsZonesAndItsFallIsHeard) {
  for (const char* name : kWalkers) {
    SCOPED_TRACE(name);
    eng::SceneObject& animal = place(name, {0, 0, 10});
    step();
    ShootingCharacters& c = *animal.getComponent<ShootingCharacters>();
    ShootingTarget* heart = zones(animal, O::Heart).front();
    heart->BulletHit(heart->transform().position());
    ASSERT_EQ(c.status(), ShootingCharacters::CharactersStatus::Dead);
    EXPECT_EQ(c.killedBy(), O::Heart);
    stepFor(2.0);
    EXPECT_EQ(animal.getComponent<eng::Animator>()->currentState(), "Dead");
    int drawn = 0;
    for (eng::MeshRenderer* r : animal.getComponentsInChildren<eng::MeshRenderer>())
      if (r->sceneObject().activeInHierarchy() && r->enabled() && r->getComponent<eng::SkinnedMesh>()) ++drawn;
    EXPECT_EQ(drawn, 1) << "the body (one skinned mesh) stays on the ground";
    for (const eng::Ref<ShootingTarget>& z : c.targets) EXPECT_FALSE(z->sceneObject().activeInHierarchy());
    EXPECT_EQ(animal.getComponent<AnimalSounds>()->played().count("Land"), 1u) << "the body's landing thud, once";
    world().destroyNow(animal);
  }
}

TEST_F(AnimalTemplatesTest, AnAlertedAnimalTurnsWhereItStandsToFaceTheHunter) {
  eng::SceneObject& hunter = world().createObject("MainCamera");
  hunter.transform().position({30, 1.6f, 10});
  hunter.addComponent<eng::Camera>();
  eng::SceneObject& stag = place("Animals/Stag", {0, 0, 10});  // facing +z, the hunter to its right
  step();
  if (auto* agent = stag.getComponent<eng::NavMeshAgent>()) agent->enabled(false);
  ShootingCharacters& c = *stag.getComponent<ShootingCharacters>();
  c.status(ShootingCharacters::CharactersStatus::Idle);
  const glm::vec3 at = stag.transform().position();
  c.Alert();
  stepFor(3.0);
  EXPECT_GT(glm::dot(stag.transform().forward(), glm::vec3(1, 0, 0)), 0.99f) << "faces the hunter";
  EXPECT_LT(glm::distance(stag.transform().position(), at), 1e-4f) << "without a step";
  // Not before the alert, and not once dead.
  c.OrganHit(O::Heart);
  hunter.transform().position({-30, 1.6f, 10});
  stepFor(3.0);
  EXPECT_GT(glm::dot(stag.transform().forward(), glm::vec3(1, 0, 0)), 0.99f);
}

TEST_F(AnimalTemplatesTest, FootfallsAndTheAlarmCallSound) {
  eng::SceneObject& stag = place("Animals/Stag", {0, 0, 10});
  eng::Animator& anim = still(stag);
  for (int i = 0; i < 40; ++i) {
    stag.transform().position(stag.transform().position() + glm::vec3(0, 0, float(kDt)));
    step();
  }
  const AnimalSounds& sounds = *stag.getComponent<AnimalSounds>();
  ASSERT_TRUE(sounds.played().count("Step"));
  // Two seconds of a four-beat walk: about eight footfalls.
  EXPECT_GE(sounds.played().at("Step"), 5);
  EXPECT_EQ(sounds.played().count("Call"), 0u);
  anim.setTrigger("Alert");
  step(10);
  EXPECT_EQ(anim.currentState(), "Alert");
  EXPECT_EQ(sounds.played().count("Call"), 1u);
}

}  // namespace
}  // namespace farshot
