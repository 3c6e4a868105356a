#pragma once
// Olo_BezierPoint: one control point of an Olo_BezierCurve, on a child object of the
// curve. The handles are stored in the point's local space; the world forms follow the
// point's transform. Owned by its scene object; the curve lists it by handle.
#include <glm/glm.hpp>

#include "engine/core/scene_object.h"

namespace farshot {

class Olo_BezierCurve;

class Olo_BezierPoint : public eng::Component {
 public:
  enum class PointType : int {
    None = 0,    // handles collapse onto the point
    Broken = 1,  // independent handles
    Smooth = 2,  // handle 2 mirrors handle 1
  };

  glm::vec3 m_handles01{-0.1f, 0, 0};  // incoming
  glm::vec3 m_handles02{0.1f, 0, 0};   // outgoing
  PointType m_type = PointType::Smooth;
  eng::Ref<Olo_BezierCurve> m_curve;  // the nearest curve above, found on first use

  Olo_BezierCurve* curve();
  PointType type() const { return m_type; }
  void type(PointType value);

  glm::vec3 worldHandles01() const;
  glm::vec3 worldHandles02() const;
  // A smooth point keeps its other handle mirrored. Both tell the curve its length is stale.
  void worldHandles01(const glm::vec3& world);
  void worldHandles02(const glm::vec3& world);

  // Scene data is written as the editor leaves it: a smooth point's outgoing handle
  // mirrors the incoming one.
  void onCreate() override { OnEdited(); }
  void OnEdited();

 private:
  void notifyCurve();
};

}  // namespace farshot
