/*
 * Exercises the kit's time text, layer, view corner and child search helpers, plus a component
 * that spins its object, against real engine objects. The helpers are called statically, and their
 * results are read from the return value or from the objects they changed. A case that needs a
 * scene builds its own World on the stack, so objects and references last only as long as that
 * block. The spin test also drives the clock: the component's fields and the time scale are set
 * first, then the world is stepped.
 */
#include "kit/olo_tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "kit/tweens/olo_rotate_object.h"
#include "kit/transform_extension.h"

namespace {

using farshot::Olo_Tools;

// The count picks how many fields are kept, counted from the seconds end, and higher fields are
// dropped rather than folded in: 3659 s with two fields gives 00:59. Hours may grow past two
// digits, and a negative time reads as zero.
TEST(OloToolsTest, TimeStringFields) {
  struct Case {
    int second;
    int strCount;
    const char* text;
  } cases[] = {
      {4, 2, "00:04"},
      {3600 + 120 + 5, 3, "01:02:05"},
      {7, 1, "07"},
      {0, 3, "00:00:00"},
      {100 * 3600, 3, "100:00:00"},
      {3600 + 59, 2, "00:59"},  // hours dropped
      {59 * 60 + 10, 2, "59:10"},
      {61, 1, "01"},
      {75, 7, "00:01:15"},  // any other count: three fields
      {-5, 3, "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Olo_Tools::TimeString(c.second, c.strCount), c.text) << c.second;
  // Leaving the count out gives three fields: 65 s is 1 min 5 s.
  EXPECT_EQ(Olo_Tools::TimeString(65), "00:01:05");
}

TEST(OloToolsTest, SetLayerCoversTheSubtreeOrNothing) {
  eng::World world;
  eng::SceneObject& root = world.createObject("Gun");
  eng::SceneObject& barrel = root.createChild("Barrel");
  eng::SceneObject& sight = barrel.createChild("Sight");

  // Layers run from 0 to 31, so 32 is refused and the root stays on 0.
  Olo_Tools::SetLayer(root, 32);
  EXPECT_EQ(root.layer(), 0);
  // With false as the third argument only the given object changes; without it the whole subtree
  // follows, grandchildren included.
  Olo_Tools::SetLayer(root, 8, false);
  EXPECT_EQ(root.layer(), 8);
  EXPECT_EQ(barrel.layer(), 0);
  Olo_Tools::SetLayer(root, 9);
  EXPECT_EQ(barrel.layer(), 9);
  EXPECT_EQ(sight.layer(), 9);
  Olo_Tools::SetLayer(root, -1);
  EXPECT_EQ(sight.layer(), 9);
}

TEST(OloToolsTest, CornersOfAView) {
  eng::World world;
  eng::SceneObject& cam = world.createObject("Camera");
  cam.transform().position({1, 2, 3});
  // At 90 degrees and distance 10 the half height is 10 tan 45 = 10, and aspect 2 makes the half
  // width 20. Around the centre (1, 2, 13) the upper left is (1 - 20, 2 + 10, 13). The order is
  // upper left, upper right, lower left, lower right.
  const auto c = Olo_Tools::GetCorners(cam.transform(), 90, 2, 10);
  const glm::vec3 expected[] = {{-19, 12, 13}, {21, 12, 13}, {-19, -8, 13}, {21, -8, 13}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[i][k], expected[i][k], 1e-3f) << i;

  cam.transform().eulerAngles({0, 90, 0});  // now looking along +x
  const auto turned = Olo_Tools::GetCorners(cam.transform(), 90, 1, 1);
  // The view's left is now +z, so from (1, 2, 3) the upper left has x = 1 + 1 and z = 3 + 1.
  EXPECT_NEAR(turned[0].x, 2, 1e-4f);
  EXPECT_NEAR(turned[0].z, 4, 1e-4f) << "upper left is on the left of the view";
}

TEST(TransformExtensionTest, DirectChildrenBeforeGrandchildren) {
  eng::World world;
  eng::SceneObject& root = world.createObject("Root");
  eng::SceneObject& a = root.createChild("A");
  eng::SceneObject& deepTarget = a.createChild("Target");
  eng::SceneObject& b = root.createChild("B");
  eng::SceneObject& shallow = b.createChild("Shallow");
  eng::SceneObject& shallowTarget = shallow.createChild("Deep");
  eng::SceneObject& lastTarget = root.createChild("Target2");
  (void)lastTarget;

  using farshot::TransformExtension;
  // The whole name must match: the direct child Target2 is passed over for the deeper Target.
  EXPECT_EQ(TransformExtension::FindChildByRecursive(&root.transform(), "Target"), &deepTarget.transform());
  EXPECT_EQ(TransformExtension::FindChildByRecursive(&root.transform(), "Deep"), &shallowTarget.transform());
  EXPECT_EQ(TransformExtension::FindChildByRecursive(&root.transform(), "Root"), nullptr) << "only below";
  EXPECT_EQ(TransformExtension::FindChildByRecursive(&root.transform(), "Nope"), nullptr);
  EXPECT_EQ(TransformExtension::FindChildByRecursive(nullptr, "A"), nullptr);

  // A direct child wins over an earlier sibling's descendant of the same name.
  eng::SceneObject& twin = a.createChild("B2");
  root.createChild("B2");
  EXPECT_NE(TransformExtension::FindChildByRecursive(&root.transform(), "B2"), &twin.transform());
}

TEST(RotateObjectTest, SpinsOnTheScaledClockInItsSpace) {
  struct Case {
    eng::Space space;
    float timeScale;
    float yawAfter;  // about world y, after 1 s of real time
  } cases[] = {{eng::Space::Self, 1, 90}, {eng::Space::World, 1, 90}, {eng::Space::Self, 0, 0}};
  for (const Case& c : cases) {
    eng::World world;
    eng::SceneObject& o = world.createObject("Spinner");
    auto& spin = o.addComponent<farshot::Olo_RotateObject>();
    spin.space = c.space;
    spin.rotateSpeed = {0, 90, 0};
    eng::Time::timeScale(c.timeScale);
    // Sixteen steps of 1/16 s make 1 s, so 90 degrees per second turns the object 90 degrees at
    // scale 1 and not at all at scale 0.
    for (int i = 0; i < 16; ++i) world.step(1.0 / 16);
    const glm::vec3 f = o.transform().forward();
    // Yaw is measured from +z towards +x, hence x before z; the factor turns radians into degrees.
    const float yaw = std::atan2(f.x, f.z) * 57.29578f;
    EXPECT_NEAR(yaw, c.yawAfter, 1e-2f) << static_cast<int>(c.space);
  }

  // Tilted 90 degrees about z: its own y is the world's -x, so the two spaces differ.
  for (eng::Space space : {eng::Space::Self, eng::Space::World}) {
    // The last case above ran at scale 0 and no scale is set here, so the turn expected below
    // relies on a new World starting at normal speed.
    eng::World world;
    eng::SceneObject& o = world.createObject("Tilted");
    o.transform().eulerAngles({0, 0, 90});
    auto& spin = o.addComponent<farshot::Olo_RotateObject>();
    spin.space = space;
    spin.rotateSpeed = {0, 90, 0};
    for (int i = 0; i < 16; ++i) world.step(1.0 / 16);
    const glm::vec3 f = o.transform().forward();
    if (space == eng::Space::World)
      EXPECT_NEAR(f.x, 1, 1e-3f);  // forward swung about world y from +z to +x
    else
      EXPECT_NEAR(std::abs(f.y), 1, 1e-3f);  // about its own (horizontal) y: forward tips vertical
  }
}

}  // namespace
