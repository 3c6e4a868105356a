#pragma once
// Olo_WheelLayoutGroup: sets its children on a circular arc round the group's pivot,
// child i at start + step × i degrees clockwise from the top (step = arc / count), each
// turned so that its own up points away from the centre. The arc is shared by all
// children; with `middle` it is centred on the top, else it begins at m_startAngle.
// The radius is in the group's own units, so the wheel keeps its shape under a scaled
// canvas. It lays out on the base's horizontal measuring step and reports no size of its
// own. Owned by its object; scene data only.
#include <glm/glm.hpp>

#include "engine/ui/layout_group.h"

namespace farshot {

class Olo_WheelLayoutGroup : public eng::LayoutGroup {
 public:
  bool middle = false;
  float m_angle = 360;  // degrees of arc shared by all children
  float m_radius = 50;
  float m_startAngle = 0;  // degrees clockwise from the top when middle is off

  float angle() const { return m_angle; }
  void angle(float a) { setProperty(m_angle, a); }
  float startAngle() const { return m_startAngle; }
  void startAngle(float a) { setProperty(m_startAngle, a); }

  void measureHorizontal() override;
  void measureVertical() override {}
  void arrangeHorizontal() override {}
  void arrangeVertical() override {}

  void WheelItem();
  // endPoint turned about startPoint by v × t turns clockwise (z = 0).
  static glm::vec3 GetCircularPointAtTime(glm::vec2 startPoint, glm::vec2 endPoint, float v, float t);
};

}  // namespace farshot
