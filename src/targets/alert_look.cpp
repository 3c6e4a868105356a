/*
 * Turns an alerted animal on the spot towards the main camera: onStart looks up the
 * ShootingCharacters beside it, and update reads its status each frame and adds a capped yaw step.
 */
#include "targets/alert_look.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/type_registry.h"
#include "targets/shooting_characters.h"

namespace farshot {

void AlertLook::onStart() { characters_ = getComponent<ShootingCharacters>(); }

void AlertLook::update() {
  const ShootingCharacters* c = characters_.get();
  const eng::Camera* camera = eng::Camera::main();
  if (!c || !camera || c->status() != ShootingCharacters::CharactersStatus::Alert) return;
  const glm::vec3 to = camera->transform().position() - transform().position();
  // Closer than a centimetre horizontally there is no usable heading, so the animal keeps its own.
  if (to.x * to.x + to.z * to.z < 1e-4f) return;
  // Headings in degrees about +y, +z forward: atan2(x, z).
  const float want = glm::degrees(std::atan2(to.x, to.z));
  glm::vec3 e = transform().eulerAngles();
  // Takes the short way round: from 170 to -170 this gives 200 - 180 = 20 degrees, not -340.
  float delta = std::fmod(want - e.y + 540.0f, 360.0f) - 180.0f;
  const float step = turnRate * eng::Time::deltaTime();
  delta = std::fabs(delta) <= step ? delta : (delta > 0 ? step : -step);
  e.y += delta;
  transform().eulerAngles(e);
}

FARSHOT_REGISTER(AlertLook) {
  eng::registerComponent<AlertLook>("AlertLook").field("turnRate", &AlertLook::turnRate);
}

}  // namespace farshot
