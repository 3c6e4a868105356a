/*
 * Maps a fraction of a path's length to a world position. GetPointInCurve walks the segments,
 * turning each one's measured length into a share of the total, and evaluates the segment that
 * holds the fraction. Edits made through the methods call IsChange, which refreshes the total
 * those shares are divided by.
 */
#include "kit/curves/olo_bezier_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/type_registry.h"
#include "kit/curves/olo_bezier_curve_tools.h"

namespace farshot {

float Olo_BezierCurve::curveLenght() {
  if (isChange) {
    ApproximateLenght();
    isChange = false;
  }
  return m_lenght;
}

void Olo_BezierCurve::isClose(bool value) {
  m_isClose = value;
  IsChange();
}

void Olo_BezierCurve::isAuto(bool value) {
  m_isAuto = value;
  IsChange();
}

glm::vec3 Olo_BezierCurve::GetPointInCurve(float t) {
  if (m_isClose) {
    // Only values outside 0..1 are wrapped: 2.25 becomes 0.25 and -1.25 becomes 0.75. Exactly 1 is
    // kept and answers the end, which on a closed curve is the first point.
    if (t > 1) t -= std::trunc(t);
    if (t < 0) t = t + 1 - std::trunc(t);
  }
  const int n = pointCount();
  if (n < 2) return transform().position();
  const Olo_BezierPoint* first = GetPoint(0);
  const Olo_BezierPoint* last = GetPoint(n - 1);
  const Olo_BezierPoint* end = m_isClose ? first : last;
  if (t <= 0) return first ? first->transform().position() : transform().position();
  if (t >= 1) return end ? end->transform().position() : transform().position();

  const float length = curveLenght();
  // Every point on one spot: nothing to walk, and no length to divide by.
  if (!(length > 0)) return first ? first->transform().position() : transform().position();
  const int segments = m_isClose ? n : n - 1;
  float acc = 0;
  // With segments of length 3 and 1 the shares are 0.75 and 0.25, so t = 0.8 falls in the second
  // one at (0.8 - 0.75) / 0.25 = 0.2. Segments are measured anew on each call; only the total is
  // cached.
  for (int i = 0; i < segments; ++i) {
    const Olo_BezierPoint* a = GetPoint(i);
    // The modulo matters only for the closing segment, which runs from the last point back to
    // point 0.
    const Olo_BezierPoint* b = GetPoint((i + 1) % n);
    if (!a || !b) return transform().position();
    const float s = GetCurveLenght(a, b) / length;
    // A zero-length segment holds no t of its own; the next one starts at the same acc.
    if (s <= 0) continue;
    if (acc <= t && t <= acc + s) return GetPoint(a, b, (t - acc) / s);
    acc += s;
  }
  // The pieces' shares can sum to a hair under 1: a t in that gap is the curve's end.
  return end ? end->transform().position() : transform().position();
}

Olo_BezierPoint* Olo_BezierCurve::GetPoint(int index) const {
  if (index < 0 || index >= pointCount()) return nullptr;
  return m_bezierPoints[static_cast<std::size_t>(index)].get();
}

glm::vec3 Olo_BezierCurve::GetPoint(const Olo_BezierPoint* a, const Olo_BezierPoint* b, float t) const {
  if (!a || !b) return transform().position();
  return Olo_BezierCurveTools::GetBezierCurvePoint(a->transform().position(), a->worldHandles02(),
                                                   b->worldHandles01(), b->transform().position(), t);
}

// Sums straight distances between samples taken at both ends and evenly in between: a sample of 30
// gives parameters 0, 1/30 and so on up to 1. A missing point gives length 0.
float Olo_BezierCurve::GetCurveLenght(const Olo_BezierPoint* a, const Olo_BezierPoint* b) const {
  if (!a || !b) return 0;
  // At least one piece: a zero sample count would divide by zero.
  const int pieces = std::max(1, sample);
  glm::vec3 previous = a->transform().position();
  float length = 0;
  for (int i = 0; i <= pieces; ++i) {
    const glm::vec3 p = GetPoint(a, b, static_cast<float>(i) / static_cast<float>(pieces));
    length += glm::distance(p, previous);
    previous = p;
  }
  return length;
}

// On a closed curve the point before index 0 is the last one; on an open curve there is none.
Olo_BezierPoint* Olo_BezierCurve::GetPrePoint(int index) const {
  if (index - 1 < 0) return m_isClose ? GetPoint(pointCount() - 1) : nullptr;
  return GetPoint(index - 1);
}

Olo_BezierPoint* Olo_BezierCurve::GetNextPoint(int index) const {
  if (index + 1 >= pointCount()) return m_isClose ? GetPoint(0) : nullptr;
  return GetPoint(index + 1);
}

// The first point sits at the local origin and the second one unit up. Later ones repeat the last
// step: after (1,0,0) and (2,0,0) comes (3,0,0). If either of those two points is missing, the new
// one stays at the origin.
Olo_BezierPoint* Olo_BezierCurve::AddPoint() {
  const int index = pointCount();
  eng::SceneObject& child = sceneObject().createChild("Point" + std::to_string(index));
  glm::vec3 local(0);
  if (index == 1) {
    local = glm::vec3(0, 1, 0);
  } else if (index >= 2) {
    const Olo_BezierPoint* last = GetPoint(index - 1);
    const Olo_BezierPoint* before = GetPoint(index - 2);
    if (last && before) {
      const glm::vec3 l = last->transform().localPosition();
      local = l + (l - before->transform().localPosition());
    }
  }
  child.transform().localPosition(local);
  Olo_BezierPoint& point = child.addComponent<Olo_BezierPoint>();
  // The point gets its back reference to the curve before it joins the list.
  point.m_curve = this;
  m_bezierPoints.emplace_back(&point);
  IsChange();
  return &point;
}

void Olo_BezierCurve::RemovePointAt(int index) {
  if (index < 0 || index >= pointCount()) return;
  m_bezierPoints.erase(m_bezierPoints.begin() + index);
  IsChange();
}

void Olo_BezierCurve::ApproximateLenght() {
  const int n = pointCount();
  if (n < 2) {
    // Nothing to measure; a curve that lost its points must not keep its old length.
    m_lenght = 0;
    return;
  }
  float length = 0;
  for (int i = 0; i + 1 < n; ++i) length += GetCurveLenght(GetPoint(i), GetPoint(i + 1));
  // The closing segment counts towards the total just as GetPointInCurve walks it; otherwise the
  // shares would sum to more than 1.
  if (m_isClose) length += GetCurveLenght(GetPoint(n - 1), GetPoint(0));
  m_lenght = length;
}

// Measuring here keeps m_lenght current for code that reads the field directly. The flag stays
// set, so the next curveLenght() measures once more and then clears it.
void Olo_BezierCurve::IsChange() {
  isChange = true;
  ApproximateLenght();
}

FARSHOT_REGISTER(Olo_BezierCurve) {
  eng::registerComponent<Olo_BezierCurve>("Olo_BezierCurve")
      .field("m_bezierPoints", &Olo_BezierCurve::m_bezierPoints)
      .field("m_lenght", &Olo_BezierCurve::m_lenght)
      .field("m_isClose", &Olo_BezierCurve::m_isClose)
      .field("m_isAuto", &Olo_BezierCurve::m_isAuto)
      .field("sample", &Olo_BezierCurve::sample)
      .field("isChange", &Olo_BezierCurve::isChange);
}

}  // namespace farshot
