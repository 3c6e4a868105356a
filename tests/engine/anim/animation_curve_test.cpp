/*
 * Checks animation curves against values worked out by hand, then their handling of bad keys and
 * bad times. A table pairs each curve with samples and one test evaluates them all; the others
 * cover key order, refused keys, times that are not finite and helpers given an empty span.
 * Refusals go to the log, so those tests open a LogCapture before the calls they count.
 */
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace eng {
namespace {

struct Sample {
  float t;
  float expected;
};

// The name appears in the failure message and is the only hint at which curve went wrong.
struct CurveCase {
  const char* name;
  AnimationCurve curve;
  std::vector<Sample> samples;
};

// Hand-worked values of the Hermite basis; the overshoot case is where a wrong tangent
// scale (forgetting the segment length) or swapped in/out tangents show.
std::vector<CurveCase> curveCases() {
  // Between keys with flat tangents the curve follows 3s² - 2s³, where s is the position within
  // the segment. At s = 0.25 that is 0.1875 - 0.03125 = 0.15625. The curve from 10 to 20 over four
  // seconds reaches the same s at t = 1 and gives 10 + 10 * 0.15625 = 11.5625.
  return {
      {"default curve eases in and out",
       AnimationCurve::defaultCurve(),
       {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}}},
      {"linear over a long span",
       AnimationCurve::linear(2, 10, 6, -10),
       {{2, 10}, {3, 5}, {4, 0}, {5.5f, -7.5f}, {6, -10}}},
      {"ease from 10 to 20 over 0..4 is the default curve stretched",
       AnimationCurve::easeInOut(0, 10, 4, 20),
       {{1, 11.5625f}, {2, 15}, {3, 18.4375f}}},
      // Span 2, out-tangent 6, in-tangent 6: at s = 0.5, 0.5·0 + 0.125·2·6 + 0.5·1 − 0.125·2·6 = 0.5;
      // at s = 0.25: h10 = 0.140625, h11 = −0.046875 → 0.15625 + 1.6875 − 0.5625 = 1.28125.
      {"big tangents overshoot beyond the key values",
       AnimationCurve({{0, 0, 0, 6}, {2, 1, 6, 0}}),
       {{0.5f, 1.28125f}, {1, 0.5f}, {1.5f, -0.28125f}}},
      {"before the first key and after the last the end values hold",
       AnimationCurve({{1, 3, 5, 5}, {2, 7, 5, 5}}),
       {{-100, 3}, {0.999f, 3}, {2.001f, 7}, {1e9f, 7}}},
      {"one key is a constant", AnimationCurve({{5, 2.5f, 9, 9}}), {{-1, 2.5f}, {5, 2.5f}, {50, 2.5f}}},
      {"no keys give 0", AnimationCurve(), {{-1, 0}, {0, 0}, {1, 0}}},
      {"keys added out of order are sorted",
       AnimationCurve({{1, 1, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}}),
       {{0.5f, 0.5f}, {1, 1}, {2, 0.5f}, {3, 0}}},
      // Each segment uses its own keys' tangents: the middle key's in-tangent shapes only
      // the first segment, its out-tangent only the second.
      {"in and out tangents of one key act on different segments",
       AnimationCurve({{0, 0, 0, 0}, {1, 1, 4, 0}, {2, 1, 0, 0}}),
       {{0.5f, 0.0f}, {1.5f, 1}}},
  };
}

TEST(AnimationCurveTest, EvaluatesTableOfCurves) {
  for (const CurveCase& c : curveCases()) {
    for (const Sample& s : c.samples)
      EXPECT_NEAR(c.curve.evaluate(s.t), s.expected, 1e-5f) << c.name << " at t = " << s.t;
  }
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReportsIndex) {
  AnimationCurve c;
  // The returned index is the key's place at that moment, and later keys can move it: the key at
  // time 2 starts at 0 and ends at 2.
  EXPECT_EQ(c.addKey(2, 20), 0);
  EXPECT_EQ(c.addKey(0, 0), 0);
  EXPECT_EQ(c.addKey(1, 10), 1);
  EXPECT_EQ(c.addKey(3, 30), 3);
  ASSERT_EQ(c.keys().size(), 4u);
  for (std::size_t i = 0; i < c.keys().size(); ++i) EXPECT_EQ(c.keys()[i].time, static_cast<float>(i));
}

TEST(AnimationCurveTest, RefusesDuplicateTimeAndNonFiniteKeys) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AnimationCurve c = AnimationCurve::defaultCurve();
  LogCapture cap;
  EXPECT_EQ(c.addKey(1, 5), -1);
  EXPECT_TRUE(cap.containsError("second key at time 1"));
  // Each key has one bad field, so time, value and both tangents are each checked on their own.
  for (const Keyframe& bad : {Keyframe{nan, 0, 0, 0}, Keyframe{0.5f, inf, 0, 0}, Keyframe{0.5f, 0, nan, 0},
                              Keyframe{0.5f, 0, 0, -inf}})
    EXPECT_EQ(c.addKey(bad), -1);
  // One error for the duplicate and one for each of the four keys that are not finite.
  EXPECT_EQ(cap.errors().size(), 5u);
  // The curve is untouched by what it refused.
  ASSERT_EQ(c.keys().size(), 2u);
  EXPECT_FLOAT_EQ(c.evaluate(1), 1);
  EXPECT_NEAR(c.evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationCurveTest, OddTimesDoNotEscapeTheCurve) {
  const AnimationCurve c = AnimationCurve::linear(0, 1, 1, 2);
  // NaN compares false with every number, so range checks alone do not catch it; the curve answers
  // with its first value, 1.
  EXPECT_FLOAT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
  EXPECT_FLOAT_EQ(c.evaluate(-std::numeric_limits<float>::infinity()), 1);
  EXPECT_FLOAT_EQ(c.evaluate(std::numeric_limits<float>::infinity()), 2);
}

TEST(AnimationCurveTest, DegenerateHelpersGiveAConstantWithAnError) {
  LogCapture cap;
  // Start and end share one time, so there is no span to divide by. The end value, 4 here and 3
  // for the ease, becomes the constant.
  const AnimationCurve line = AnimationCurve::linear(1, 0, 1, 4);
  const AnimationCurve ease = AnimationCurve::easeInOut(2, 0, 2, 3);
  EXPECT_EQ(cap.errors().size(), 2u);
  EXPECT_FLOAT_EQ(line.evaluate(0), 4);
  EXPECT_FLOAT_EQ(line.evaluate(9), 4);
  EXPECT_FLOAT_EQ(ease.evaluate(2), 3);
}

}  // namespace
}  // namespace eng
