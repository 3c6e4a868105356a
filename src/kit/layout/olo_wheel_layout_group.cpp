#include "kit/layout/olo_wheel_layout_group.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace farshot {

void Olo_WheelLayoutGroup::measureHorizontal() {
  eng::LayoutGroup::measureHorizontal();
  WheelItem();
}

glm::vec3 Olo_WheelLayoutGroup::GetCircularPointAtTime(glm::vec2 startPoint, glm::vec2 endPoint, float v,
                                                       float t) {
  const float a = v * -360.0f * t * 0.017453292f;
  const glm::vec2 d = endPoint - startPoint;
  return {startPoint.x + d.x * std::cos(a) - d.y * std::sin(a),
          startPoint.y + d.x * std::sin(a) + d.y * std::cos(a), 0};
}

void Olo_WheelLayoutGroup::WheelItem() {
  const auto& children = rectChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const float step = m_angle / static_cast<float>(n);
  const float start = middle ? step / 2 - m_angle / 2 : m_startAngle;
  // In the group's own units, round its pivot: the children are its direct children, and
  // their local position is where their pivot sits relative to the group's.
  const glm::vec2 c(0, 0);
  const glm::vec3 first = GetCircularPointAtTime(c, c + glm::vec2(0, m_radius), 1, start / 360);
  const float len = glm::length(glm::vec2(first));
  const glm::vec2 dir = len > 0 ? glm::vec2(first) / len : glm::vec2(0, 1);
  for (int i = 0; i < n; ++i) {
    eng::RectTransform& child = *children[static_cast<std::size_t>(i)];
    const glm::vec3 point = GetCircularPointAtTime(c, c + dir * m_radius, m_angle / 360,
                                                   static_cast<float>(i) / static_cast<float>(n));
    // Settle the rectangle's own placement first so it takes this move in, not over it.
    child.sync();
    eng::Transform& t = child.transform();
    t.localEulerAngles({0, 0, -(start + step * static_cast<float>(i))});
    t.localPosition({point.x, point.y, 0});
  }
}

FARSHOT_REGISTER(Olo_WheelLayoutGroup) {
  auto b = eng::registerComponent<Olo_WheelLayoutGroup>("Olo_WheelLayoutGroup");
  eng::LayoutGroup::addFields(b);
  b.field("middle", &Olo_WheelLayoutGroup::middle)
      .field("m_angle", &Olo_WheelLayoutGroup::m_angle)
      .field("m_radius", &Olo_WheelLayoutGroup::m_radius)
      .field("m_startAngle", &Olo_WheelLayoutGroup::m_startAngle);
}

}  // namespace farshot
