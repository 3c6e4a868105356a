// The target templates as levels use them: shots cast at their colliders find the right
// target and score, the face is drawn on the first frame, the moving group moves and the
// dropping group drops.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template_cache.h"
#include "targets/round_target_renderer.h"
#include "targets/shooting_target.h"
#include "targets/shooting_target_setting.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

// Puts the target templates into a world and checks them through ray casts and stepped frames. The
// place helper loads a template and returns a live copy at the given pose. The shoot helper stands
// in for a bullet by casting a ray and returning the target it meets. Tests step a frame after
// placing a copy, before they look at what its components have built or spawned.
class TargetTemplatesTest : public testing::TargetsTest {
 protected:
  eng::SceneObject& place(const char* name, glm::vec3 at, glm::vec3 euler = glm::vec3(0)) {
    eng::SceneObject* original = eng::loadTemplate(name);
    EXPECT_NE(original, nullptr) << name;
    eng::SceneObject* copy = world().instantiate(*original, at, eng::quatFromEuler(euler));
    return *copy;
  }
  // The first target a shot from `from` towards `to` meets, and where.
  static ShootingTarget* shoot(glm::vec3 from, glm::vec3 to, glm::vec3* point = nullptr) {
    // Hits are taken in the order the cast returns them, and objects that carry no target
    // component themselves are passed over. Null means no hit had one.
    for (const eng::PhysicsHit& hit : eng::Physics::raycastAll(from, to - from)) {
      eng::SceneObject* o = hit.object.get();
      if (ShootingTarget* t = o ? o->getComponent<ShootingTarget>() : nullptr) {
        // Written only when a target is found; otherwise the caller's value stays as it was.
        if (point) *point = hit.point;
        return t;
      }
    }
    return nullptr;
  }
};

TEST_F(TargetTemplatesTest, ARingTargetScoresWhatItsFaceShowsWhereTheShotLands) {
  eng::SceneObject& target = place("Targets/RingTarget", {0, 1.5f, 20});
  step();
  ShootingTarget* ring = target.getComponent<ShootingTarget>();
  ASSERT_NE(ring, nullptr);
  RoundTargetRenderer* face = ring->roundTargetRenderer();
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->mesh());
  EXPECT_GT(face->mesh()->vertexCount(), 0u) << "drawn from the first frame";
  EXPECT_EQ(face->meshRenderer->materialName(), "TargetFace");

  const glm::vec3 eye(0, 1.5f, 0);
  // The aim (0.3, -0.45) lies about 0.541 from the centre; divided by 1/6 that is 3.2, so index 3,
  // worth 8. The aim (0.9, 0.9) lies 1.27 away: on the square collider but off the round face, so
  // it is hit and scores 0.
  struct Case {
    glm::vec2 aim;  // on the face, from its centre
    int ring;
  };
  // Six rings of width 1/6: 12 (the X ring), 10, 9, 8, 7, 6; the collider's corners score 0.
  for (const Case k :
       {Case{{0, 0}, 12}, Case{{0.1f, 0}, 12}, Case{{0, 0.25f}, 10}, Case{{-0.45f, 0}, 9},
        Case{{0.3f, -0.45f}, 8}, Case{{0.6f, -0.45f}, 7}, Case{{0.95f, 0}, 6}, Case{{0.9f, 0.9f}, 0}}) {
    glm::vec3 at(0);
    ShootingTarget* hit = shoot(eye, glm::vec3(k.aim.x, 1.5f + k.aim.y, 20), &at);
    // Must stop the test on a miss, because the hit is dereferenced below.
    ASSERT_EQ(hit, ring) << k.aim.x << "," << k.aim.y;
    EXPECT_NEAR(at.z, 20, 1e-3f) << "the collider's front is the face";
    EXPECT_EQ(hit->GetRing(at), k.ring) << k.aim.x << "," << k.aim.y;
  }
  EXPECT_EQ(shoot(eye, glm::vec3(1.5f, 1.5f, 20)), nullptr) << "beside the target";

  glm::vec3 at(0);
  shoot(eye, glm::vec3(0.2f, 1.6f, 20), &at);
  // The target already has a child, its face, so only the difference is compared.
  const std::size_t before = target.childCount();
  ring->BulletHit(at);
  EXPECT_EQ(target.childCount(), before + 1) << "a bullet hole stays on the target";
}

TEST_F(TargetTemplatesTest, TheMovingGroupCarriesItsTargetAndTheDroppingGroupDropsPlates) {
  eng::SceneObject& moving = place("Targets/MovingTargets", {0, 0, 20});
  step();
  ShootingTargetSetting* setting = moving.getComponent<ShootingTargetSetting>();
  ASSERT_NE(setting, nullptr);
  ASSERT_NE(setting->moveTran(), nullptr);
  ShootingTarget* target = setting->moveTran()->sceneObject().getComponentInChildren<ShootingTarget>();
  ASSERT_NE(target, nullptr);
  const glm::vec3 start = target->transform().position();
  stepFor(1);
  EXPECT_GT(glm::distance(target->transform().position(), start), 0.2f);

  eng::SceneObject& dropping = place("Targets/DroppingTargets", {0, 0, 40});
  step();
  int plates = 0;
  // The plates are looked for among the scene's roots, not under the group that drops them.
  for (const auto& root : world().activeScene().roots())
    if (root->name() == "PlateTarget") {
      ++plates;
      ShootingTarget* plate = root->getComponent<ShootingTarget>();
      ASSERT_NE(plate, nullptr);
      // Asked at the world origin, far from a group placed at z = 40, so the 5 does not depend on
      // where the plate is hit.
      EXPECT_EQ(plate->GetRing(glm::vec3(0)), 5);
      EXPECT_TRUE(plate->isHitDestroy);
    }
  EXPECT_EQ(plates, 2);
  (void)dropping;
}

}  // namespace
}  // namespace farshot
