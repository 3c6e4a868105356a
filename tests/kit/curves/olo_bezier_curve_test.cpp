/*
 * Checks the Bezier curve component, its points and the formulas beneath them against shapes whose
 * lengths and positions can be worked out by hand. A curve is built by adding points as child
 * objects, and a position is then asked for by a parameter t that measures the share of the whole
 * length, not the share of one segment. Points tell their curve when they change, and the curve
 * must then answer with a new length. Positions come back in world space, while points and handles
 * are stored locally.
 */
#include "kit/curves/olo_bezier_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/core/world.h"
#include "kit/curves/olo_bezier_curve_tools.h"

namespace {

using farshot::Olo_BezierCurve;
using farshot::Olo_BezierPoint;

// Compares each axis on its own with a tolerance of 1e-3, which leaves room for float rounding and
// for lengths measured by sampling.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// The curve object sits away from the origin, so "the curve's own position" can never
// be mistaken for a point on the path.
class BezierCurveTest : public ::testing::Test {
 protected:
  static constexpr glm::vec3 kOrigin{100, 0, 0};

  // Builds a curve from local positions. With the default type None the handles collapse onto
  // their points, so segments are straight and expected lengths are plain distances.
  Olo_BezierCurve& makeCurve(std::initializer_list<glm::vec3> localPoints, bool closed,
                             Olo_BezierPoint::PointType type = Olo_BezierPoint::PointType::None) {
    eng::SceneObject& root = world.createObject("Curve");
    root.transform().position(kOrigin);
    Olo_BezierCurve& curve = root.addComponent<Olo_BezierCurve>();
    for (const glm::vec3& p : localPoints) {
      Olo_BezierPoint* point = curve.AddPoint();
      // AddPoint chooses a place of its own, so the wanted position is written afterwards.
      point->transform().localPosition(p);
      point->type(type);
    }
    curve.isClose(closed);
    return curve;
  }

  eng::World world;
};

TEST_F(BezierCurveTest, AStraightSegmentMeasuresItsLengthAndItsMiddle) {
  Olo_BezierCurve& curve = makeCurve({{0, 0, 0}, {0, 0, 10}}, false);
  EXPECT_NEAR(curve.curveLenght(), 10.0f, 1e-4f);
  expectNear(curve.GetPointInCurve(0.5f), kOrigin + glm::vec3(0, 0, 5), "t 0.5");
}

TEST_F(BezierCurveTest, PointsAlongOpenAndClosedCurves) {
  // A 10 x 10 square, four straight segments of equal length.
  const auto square = {glm::vec3(0, 0, 0), glm::vec3(0, 0, 10), glm::vec3(10, 0, 10), glm::vec3(10, 0, 0)};
  Olo_BezierCurve& open = makeCurve(square, false);
  Olo_BezierCurve& closed = makeCurve(square, true);
  // The open square has three sides of 10. Closing it adds the side from the last point back to
  // the first.
  EXPECT_NEAR(open.curveLenght(), 30.0f, 1e-3f);
  EXPECT_NEAR(closed.curveLenght(), 40.0f, 1e-3f);

  struct Case {
    Olo_BezierCurve* curve;
    float t;
    glm::vec3 local;
    const char* what;
  } cases[] = {
      {&open, 1.0f, {10, 0, 0}, "open end is the last point"},
      {&open, -0.5f, {0, 0, 0}, "open before start is the first point"},
      {&open, 7.0f, {10, 0, 0}, "open past the end is the last point"},
      {&open, 0.5f, {5, 0, 10}, "open middle of the middle segment"},
      {&closed, 1.0f, {0, 0, 0}, "closed end is the first point"},
      {&closed, 0.25f, {0, 0, 10}, "closed quarter"},
      {&closed, 1.25f, {0, 0, 10}, "closed wraps above 1"},
      {&closed, -0.75f, {0, 0, 10}, "closed wraps below 0"},
      {&closed, 2.0f, {0, 0, 0}, "closed whole turns"},
      {&closed, 0.875f, {5, 0, 0}, "closed closing segment"},
  };
  // Worked through: open at 0.5 is 15 of 30 units, 5 into the second side, hence (5, 0, 10).
  // Closed at 0.875 is 35 of 40, halfway along the closing side, hence (5, 0, 0). Closed at -0.75
  // wraps to 0.25, which is 10 units and the second corner.
  for (const Case& c : cases) expectNear(c.curve->GetPointInCurve(c.t), kOrigin + c.local, c.what);
}

TEST_F(BezierCurveTest, TooFewPointsAnswerTheCurvesOwnPosition) {
  // The only point is 5 away from the curve's object, so the expected answer cannot come from the
  // point.
  Olo_BezierCurve& one = makeCurve({{0, 0, 5}}, false);
  for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) expectNear(one.GetPointInCurve(t), kOrigin, "one point");
  EXPECT_EQ(one.curveLenght(), 0.0f);

  Olo_BezierCurve& two = makeCurve({{0, 0, 0}, {0, 0, 10}}, false);
  // Leaves one point, which is no longer a segment, so both the length and the positions must fall
  // back as above.
  two.RemovePointAt(1);
  EXPECT_EQ(two.curveLenght(), 0.0f) << "the old length must not linger";
  expectNear(two.GetPointInCurve(0.5f), kOrigin, "after removal");
}

TEST_F(BezierCurveTest, DegenerateCurvesNeverYieldNaN) {
  Olo_BezierCurve& coincident = makeCurve({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, false);
  expectNear(coincident.GetPointInCurve(0.5f), kOrigin + glm::vec3(1, 2, 3), "all points on one spot");

  // The first segment has no length, so finding a place within it by division would give 0 / 0.
  // Half of the total of 10 must land 5 units into the second segment.
  Olo_BezierCurve& doubled = makeCurve({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}}, false);
  expectNear(doubled.GetPointInCurve(0.5f), kOrigin + glm::vec3(0, 0, 5), "a zero-length first segment");

  Olo_BezierCurve& unsampled = makeCurve({{0, 0, 0}, {0, 0, 10}}, false);
  unsampled.sample = 0;
  // Writing the field directly does not tell the curve, so the change is reported by hand.
  unsampled.IsChange();
  // Even a sample count of 0 has to give the full length.
  EXPECT_NEAR(unsampled.curveLenght(), 10.0f, 1e-4f);

  Olo_BezierCurve& line = makeCurve({{0, 0, 0}, {0, 0, 3}, {0, 0, 7}, {0, 0, 10}}, false);
  // The closest float below 1. With segments of 3, 4 and 3, rounding in the running sum could
  // carry the search past the last segment.
  const glm::vec3 nearEnd = line.GetPointInCurve(std::nextafter(1.0f, 0.0f));
  EXPECT_NEAR(nearEnd.z, 10.0f, 1e-3f) << "a t just under 1 stays on the curve";
  EXPECT_NEAR(nearEnd.x, kOrigin.x, 1e-3f);
}

TEST_F(BezierCurveTest, AddPointContinuesTheLineAndNamesThePoints) {
  eng::SceneObject& root = world.createObject("Path");
  Olo_BezierCurve& curve = root.addComponent<Olo_BezierCurve>();
  for (int i = 0; i < 4; ++i) curve.AddPoint();
  // The first point sits on the curve's object and the second one unit up. Each later one repeats
  // the last gap, so the line goes on to 2 and 3.
  const glm::vec3 expected[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(curve.GetPoint(i), nullptr);
    EXPECT_EQ(curve.GetPoint(i)->sceneObject().name(), "Point" + std::to_string(i));
    expectNear(curve.GetPoint(i)->transform().localPosition(), expected[i], "placement");
    EXPECT_EQ(curve.GetPoint(i)->curve(), &curve);
  }
  EXPECT_EQ(curve.GetPoint(4), nullptr);
  EXPECT_EQ(curve.GetPoint(-1), nullptr);

  // An open curve has no neighbour beyond its ends. Once closed, the first and last points become
  // each other's neighbours, and inner points are unaffected.
  EXPECT_EQ(curve.GetPrePoint(0), nullptr);
  EXPECT_EQ(curve.GetNextPoint(3), nullptr);
  curve.isClose(true);
  EXPECT_EQ(curve.GetPrePoint(0), curve.GetPoint(3));
  EXPECT_EQ(curve.GetNextPoint(3), curve.GetPoint(0));
  EXPECT_EQ(curve.GetNextPoint(1), curve.GetPoint(2));

  curve.RemovePointAt(9);  // out of range: nothing
  EXPECT_EQ(curve.pointCount(), 4);
  // Taken before the removal, because index 1 names a different point afterwards.
  eng::SceneObject& removed = curve.GetPoint(1)->sceneObject();
  curve.RemovePointAt(1);
  EXPECT_EQ(curve.pointCount(), 3);
  EXPECT_EQ(removed.parent(), &root) << "the object is not destroyed";
}

TEST_F(BezierCurveTest, HandlesFollowThePointAndTellTheCurve) {
  Olo_BezierCurve& curve = makeCurve({{0, 0, 0}, {0, 0, 10}}, false, Olo_BezierPoint::PointType::Smooth);
  Olo_BezierPoint& p = *curve.GetPoint(0);
  p.transform().localScale(glm::vec3(2));
  // The default local handle is 0.1 along x, and the scale of 2 makes it 0.2 in the world.
  expectNear(p.worldHandles02(), kOrigin + glm::vec3(0.2f, 0, 0), "local handle scaled into the world");

  const float before = curve.curveLenght();
  // The setter takes a world position: 4 units from the point, divided by the scale of 2, is
  // stored as 2. A smooth point then sets its other handle to -2.
  p.worldHandles02(kOrigin + glm::vec3(0, 0, 4));
  expectNear(p.m_handles02, {0, 0, 2}, "stored locally");
  expectNear(p.m_handles01, {0, 0, -2}, "smooth mirrors the other handle");
  // Checked before the length is asked for again, so it shows that moving the handle alone marks
  // the curve.
  EXPECT_TRUE(curve.isChange);
  EXPECT_NE(curve.curveLenght(), before);

  p.type(Olo_BezierPoint::PointType::None);
  expectNear(p.worldHandles01(), kOrigin, "None collapses onto the point");
  expectNear(p.worldHandles02(), kOrigin, "None collapses onto the point");
  // Only the far point's small smooth handles bend the segment now.
  EXPECT_NEAR(curve.curveLenght(), 10.0f, 0.01f);
}

TEST(BezierCurveToolsTest, BernsteinFormsMeetTheirEndpoints) {
  using T = farshot::Olo_BezierCurveTools;
  // The expected values follow from the weights. The quadratic middle is a/4 + b/2 + c/4, or (0.5
  // + 0.75, 1 + 0.5). The cubic middle is (a + 3b + 3c + d) / 8, or (16 / 8, 12 / 8).
  const glm::vec3 a(0), b(1, 2, 0), c(3, 2, 0), d(4, 0, 0);
  expectNear(T::GetBezierCurvePoint(a, b, 0.25f), {0.25f, 0.5f, 0}, "linear");
  expectNear(T::GetBezierCurvePoint(a, b, c, 0.5f), {1.25f, 1.5f, 0}, "quadratic");
  expectNear(T::GetBezierCurvePoint(a, b, c, d, 0.0f), a, "cubic start");
  expectNear(T::GetBezierCurvePoint(a, b, c, d, 1.0f), d, "cubic end");
  expectNear(T::GetBezierCurvePoint(a, b, c, d, 0.5f), {2.0f, 1.5f, 0}, "cubic middle");
}

}  // namespace
