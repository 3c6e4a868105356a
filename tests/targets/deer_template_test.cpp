// The deer template: a shot from the side meets the organ zone it was aimed at.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/template_cache.h"
#include "targets/shooting_characters.h"
#include "targets/shooting_target.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

class DeerTemplateTest : public testing::TargetsTest {
 protected:
  eng::SceneObject& place(const char* name, glm::vec3 at) {
    eng::SceneObject* original = eng::loadTemplate(name);
    EXPECT_NE(original, nullptr) << name;
    return *world().instantiate(*original, at, glm::quat(1, 0, 0, 0));
  }
  static ShootingTarget* shoot(glm::vec3 from, glm::vec3 to) {
    for (const eng::PhysicsHit& hit : eng::Physics::raycastAll(from, to - from)) {
      eng::SceneObject* o = hit.object.get();
      if (ShootingTarget* t = o ? o->getComponent<ShootingTarget>() : nullptr) return t;
    }
    return nullptr;
  }
};

TEST_F(DeerTemplateTest, ADeerShotFromTheSideMeetsTheOrganAimedAt) {
  eng::SceneObject& deer = place("Targets/Deer", {0, 0, 10});
  step();
  ASSERT_NE(deer.getComponent<ShootingCharacters>(), nullptr);
  struct Case {
    glm::vec3 aim;
    ShootingOrganTargetType organ;
  };
  using O = ShootingOrganTargetType;
  for (const Case k :
       {Case{{0, 0.86f, 10.375f}, O::Heart}, Case{{0, 1.15f, 10.4f}, O::Lung}, Case{{0, 1.0f, 9.7f}, O::Body},
        Case{{0, 1.65f, 10.85f}, O::Head}, Case{{0, 0.3f, 9.5f}, O::LeftLeg}}) {
    ShootingTarget* hit = shoot(glm::vec3(-6, k.aim.y, k.aim.z), k.aim);
    ASSERT_NE(hit, nullptr) << organTargetTypeName(k.organ);
    EXPECT_EQ(hit->organTargetType(), k.organ);
    EXPECT_EQ(hit->targetType, ShootingTarget::ShootingTargetType::Organs);
    EXPECT_EQ(hit->GetRing(k.aim), 0) << "animals score by kills, not points";
  }
}

}  // namespace
}  // namespace farshot
