#include "shooter/camera_kick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/scene/type_registry.h"

namespace farshot {

namespace {

// The transform may hand back what it was given with its last bits changed (it keeps a
// normalised rotation): a value this close to the one the kick wrote is still the kick's.
bool same(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; }
bool same(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-5f; }

}  // namespace

float kickProfile(float t, float rise, float settle) {
  if (t <= 0) return 0;
  if (t < rise) {
    const float u = t / rise;
    return u * (2 - u);  // fast out of the shot, easing into the peak
  }
  const float u = std::clamp((t - rise) / std::max(settle, 1e-4f), 0.0f, 1.0f);
  const float down = 1 - u;
  return down * down * (1 + 2 * u);  // smooth settle with no second bump
}

void CameraKick::Kick(float pitchDegrees) {
  restore();
  kicking_ = true;
  start_ = static_cast<float>(eng::Time::time());
  pitch_ = pitchDegrees;
  amount_ = 0;
}

void CameraKick::lateUpdate() {
  if (!kicking_) return;
  eng::Transform& t = transform();
  if (!written_ || !same(t.localRotation(), writtenRotation_)) baseRotation_ = t.localRotation();
  if (!written_ || !same(t.localPosition(), writtenPosition_)) basePosition_ = t.localPosition();
  const float age = static_cast<float>(eng::Time::time()) - start_;
  amount_ = kickProfile(age, riseTime, settleTime);
  if (age >= riseTime + settleTime) {
    restore();
    return;
  }
  // Negative rotation about x lifts the view (the rig's recoil lowers its pitch value).
  const float lift = glm::radians(pitch_ * overshoot * amount_);
  writtenRotation_ = baseRotation_ * glm::angleAxis(-lift, glm::vec3(1, 0, 0));
  writtenPosition_ = basePosition_ + glm::vec3(0, 0, -pushBack * amount_);
  t.localRotation(writtenRotation_);
  t.localPosition(writtenPosition_);
  written_ = true;
}

void CameraKick::onDisable() { restore(); }

void CameraKick::restore() {
  if (written_) {
    eng::Transform& t = transform();
    // Only what is still ours goes back: a value someone set meanwhile stays.
    if (same(t.localRotation(), writtenRotation_)) t.localRotation(baseRotation_);
    if (same(t.localPosition(), writtenPosition_)) t.localPosition(basePosition_);
  }
  written_ = false;
  kicking_ = false;
  amount_ = 0;
}

FARSHOT_REGISTER(CameraKick) {
  eng::registerComponent<CameraKick>("CameraKick")
      .field("riseTime", &CameraKick::riseTime)
      .field("settleTime", &CameraKick::settleTime)
      .field("overshoot", &CameraKick::overshoot)
      .field("pushBack", &CameraKick::pushBack);
}

}  // namespace farshot
