/*
 * Covers two separate basics: the seeded random source and the references that notice when their
 * object is destroyed. The random source is global state, so the test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace {

TEST(RandomTest, SeedRepeatsAndRangesHonourTheirEnds) {
  eng::Random::seed(42);
  std::vector<float> a;
  for (int i = 0; i < 5; ++i) a.push_back(eng::Random::range(0.0f, 1.0f));
  eng::Random::seed(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], eng::Random::range(0.0f, 1.0f));

  // Integer ranges leave out the upper end, float ranges may include it. With 20000 draws from
  // three values, missing 0 or 2 is practically impossible.
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = eng::Random::range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // upper end excluded
    sawLow |= v == 0;
    sawHigh |= v == 2;
    const float f = eng::Random::range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range returns its lower end.
  EXPECT_EQ(eng::Random::range(5, 5), 5);
  EXPECT_EQ(eng::Random::range(1.5f, 1.5f), 1.5f);
}

TEST(HandleTest, RefReadsAbsentAfterDestructionEvenWhenTheSlotIsReused) {
  eng::World world;
  auto& a = world.createObject("A");
  eng::Ref<eng::SceneObject> ra(&a);
  eng::Ref<eng::Transform> rt(&a.transform());
  world.destroyNow(a);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rt);
  EXPECT_TRUE(ra == nullptr);
  auto& b = world.createObject("B");  // likely takes the freed slot
  // Even if B sits in A's old slot, the old reference must not turn into one to B.
  EXPECT_FALSE(ra);
  EXPECT_TRUE(eng::Ref<eng::SceneObject>(&b));
  eng::Ref<eng::Object> base = eng::Ref<eng::SceneObject>(&b);
  EXPECT_TRUE(base.as<eng::SceneObject>());
  // A cast to a type the object does not have gives an absent reference.
  EXPECT_FALSE(base.as<eng::Component>());
}

}  // namespace
