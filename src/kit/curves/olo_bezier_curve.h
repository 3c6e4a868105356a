#pragma once
// Olo_BezierCurve: a path through an ordered list of Olo_BezierPoint objects (usually
// its children), consecutive points joined by cubic segments, optionally closed. Owned
// by its scene object; the bezier track of Olo_TweenRuntime reads it every frame.
//
// GetPointInCurve(t) takes t as a fraction of the whole measured length, but inside a
// segment t is the segment's own Bezier parameter, so speed along a segment is not
// uniform. The length is measured with `sample` straight pieces per segment and cached
// until a point, a handle or the closing changes.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/scene_object.h"
#include "kit/curves/olo_bezier_point.h"

namespace farshot {

class Olo_BezierCurve : public eng::Component {
 public:
  std::vector<eng::Ref<Olo_BezierPoint>> m_bezierPoints;
  float m_lenght = 0;
  bool m_isClose = false;
  bool m_isAuto = false;  // stored only
  int sample = 30;        // straight pieces per segment when measuring
  bool isChange = true;   // the cached length is stale

  int pointCount() const { return static_cast<int>(m_bezierPoints.size()); }
  float curveLenght();
  bool isClose() const { return m_isClose; }
  void isClose(bool value);
  bool isAuto() const { return m_isAuto; }
  void isAuto(bool value);

  // The world position at fraction timeValue of the length. A closed curve wraps t into
  // [0, 1]; fewer than two points answer this object's own position.
  glm::vec3 GetPointInCurve(float timeValue);
  Olo_BezierPoint* GetPoint(int index) const;
  // On the segment from point01 to point02 at Bezier parameter t; this object's
  // position when either point is missing.
  glm::vec3 GetPoint(const Olo_BezierPoint* point01, const Olo_BezierPoint* point02, float t) const;
  float GetCurveLenght(const Olo_BezierPoint* point01, const Olo_BezierPoint* point02) const;
  Olo_BezierPoint* GetPrePoint(int index) const;
  Olo_BezierPoint* GetNextPoint(int index) const;

  // A new child "Point<n>" continuing the line of the last two points.
  Olo_BezierPoint* AddPoint();
  // Drops it from the list; the object stays.
  void RemovePointAt(int index);
  void ApproximateLenght();
  // Marks the length stale and measures it again.
  void IsChange();
};

}  // namespace farshot
