/*
 * Checks a slider on its own, with no canvas or pointer: how it clamps and rounds its value and
 * when it notifies.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

namespace {

TEST(SliderTest, ValueStaysInRangeAndReportsRealChanges) {
  eng::World world;
  auto& slider = world.createObject("Slider").addComponent<eng::Slider>();
  std::vector<float> heard;
  slider.onValueChanged.add([&](float v) { heard.push_back(v); });
  struct Case {
    float set, expected;
  } cases[] = {{0.4f, 0.4f}, {0.4f, 0.4f}, {1.7f, 1.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}};
  for (const Case& c : cases) {
    slider.value(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
  }
  // The repeated 0.4 and the NaN, which lands on the 0 already held, change nothing and so add no
  // entry.
  EXPECT_EQ(heard, (std::vector<float>{0.4f, 1.0f, 0.0f}));

  slider.maxValue(10);
  slider.wholeNumbers(true);
  slider.value(6.6f);
  EXPECT_FLOAT_EQ(slider.value(), 7.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.7f);
  slider.maxValue(5);  // a smaller range pulls the value in
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
}

}  // namespace
