#include "shooter/bullet_tracer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/type_registry.h"
#include "match/fire_data.h"
#include "shooter/shooting_bullet.h"

namespace farshot {

glm::vec3 BulletTracer::tailEnd(const glm::vec3& origin, const glm::vec3& head, float tail) {
  const glm::vec3 back = origin - head;
  const float flown = glm::length(back);
  if (flown <= tail || flown <= 0) return origin;
  return head + back / flown * tail;
}

void BulletTracer::onStart() {
  if (!line) line = getComponent<eng::LineRenderer>();
  if (eng::LineRenderer* l = line.get()) l->useWorldSpace(true);
}

void BulletTracer::lateUpdate() {
  eng::LineRenderer* l = line.get();
  if (!l) return;
  const glm::vec3 head = transform().position();
  if (!haveOrigin_) {
    // The path starts at the muzzle; a tracer on something that is not a bullet starts here.
    const ShootingBullet* bullet = sceneObject().getComponentInParent<ShootingBullet>();
    origin_ = bullet && bullet->currentFireData ? bullet->currentFireData->firePosition : head;
    haveOrigin_ = true;
  }
  const glm::vec3 tail = tailEnd(origin_, head, tailLength);
  l->positions({tail, head});
  const eng::Camera* eye = eng::Camera::main();
  const auto widthAt = [&](const glm::vec3& p) {
    const float d = eye ? glm::length(p - eye->transform().position()) : 0.0f;
    return std::max(minWidth, d * widthPerUnit);
  };
  // The tail end fades to a hairline: the streak reads as moving away from the eye.
  l->startWidth(widthAt(tail) * 0.3f);
  l->endWidth(widthAt(head));
}

FARSHOT_REGISTER(BulletTracer) {
  eng::registerComponent<BulletTracer>("BulletTracer")
      .field("tailLength", &BulletTracer::tailLength)
      .field("widthPerUnit", &BulletTracer::widthPerUnit)
      .field("minWidth", &BulletTracer::minWidth)
      .field("line", &BulletTracer::line);
}

}  // namespace farshot
