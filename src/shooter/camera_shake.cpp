/*
 * Carries an object along short straight legs around a home point and ends back on it. ToShake
 * stores the home point and sets up the first leg; update then walks the current leg and has
 * setUpLeg make the next, with curShakeCount deciding when to head home and when to stop.
 */
#include "shooter/camera_shake.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"

namespace farshot {

void CameraShake::ToShake() {
  startPosition = transform().position();
  isShake = true;
  setUpLeg();
}

void CameraShake::setUpLeg() {
  const float r = eng::Random::range(min, max);
  fromPosition = transform().position();
  const float x = eng::Random::range(-r, r);
  const float y = eng::Random::range(-r, r);
  const float z = eng::Random::range(-r, r);
  toPosition = startPosition + glm::vec3(x, y, z);
  time = static_cast<float>(eng::Time::time());
  // With shakeCount 8, the first shake makes eight random legs before this replaces the drawn
  // point with home.
  if (curShakeCount >= shakeCount - 1) toPosition = startPosition;
}

void CameraShake::update() {
  if (!isShake) return;
  const float legTime = glm::length(toPosition - fromPosition) / kLegSpeed;
  const float elapsed = static_cast<float>(eng::Time::time()) - time;
  // A leg of no length is over at once (it ends in the frame after it starts).
  const float p = legTime > 0 ? std::min(elapsed / legTime, 1.0f) : 1.0f;
  transform().position(fromPosition + (toPosition - fromPosition) * p);
  if (p < 1) return;
  transform().position(toPosition);
  // Runs before the count goes up, so the old count picks the leg. The one set up after the trip
  // home is never walked.
  setUpLeg();
  if (curShakeCount >= shakeCount) {
    isShake = false;
    curShakeCount = 0;
  }
  ++curShakeCount;
}

FARSHOT_REGISTER(CameraShake) {
  eng::registerComponent<CameraShake>("CameraShake")
      .field("startPosition", &CameraShake::startPosition)
      .field("min", &CameraShake::min)
      .field("max", &CameraShake::max)
      .field("shakeCount", &CameraShake::shakeCount)
      .field("isShake", &CameraShake::isShake)
      .field("time", &CameraShake::time)
      .field("fromPosition", &CameraShake::fromPosition)
      .field("toPosition", &CameraShake::toPosition)
      .field("curShakeCount", &CameraShake::curShakeCount);
}

}  // namespace farshot
