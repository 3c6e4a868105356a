// ShootingBullet's flight: segment by segment along the shot's path at a fixed speed of
// game time, so slow motion slows the bullet. The item data is in
// src/profile/shooting_bullet.h.
#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "kit/audio/olo_audio_manager.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "shooter/shooting_bullet.h"
#include "targets/shooting_target.h"

namespace farshot {

void ShootingBullet::Fire(std::shared_ptr<FireData> fireData) {
  hitID = 0;
  currentFireData = std::move(fireData);
  if (currentFireData) transform().position(currentFireData->firePosition);
  if (flyEffect) eng::World::current().instantiate(*flyEffect.get(), &transform());
  flyTime = static_cast<float>(eng::Time::time());
  Olo_AudioManager::inter().Play(flyAudio);
}

void ShootingBullet::ShowBulletHoles(ShootingTarget* thisTarget, const glm::vec3& hitPosition) {
  if (thisTarget) thisTarget->BulletHit(hitPosition);
}

void ShootingBullet::update() {
  if (!currentFireData) return;
  // Keep the record alive through the booking: a listener may start the next shot.
  const std::shared_ptr<FireData> data = currentFireData;
  const int points = static_cast<int>(data->targetPositions.size());
  if (hitID < points) {
    fromPos = hitID == 0 ? data->firePosition : data->GetHitPosition(hitID - 1);
    toPos = data->GetHitPosition(hitID);
  } else {
    if (GameController* controller = GameController::instance()) controller->Fired(data.get());
    _isHit = true;
    sceneObject().setActive(false);
    eng::World::current().destroy(sceneObject(), kRemoveAfterFlight);
    currentFireData = nullptr;
    return;
  }

  const float now = static_cast<float>(eng::Time::time());
  const float length = glm::length(toPos - fromPos);
  // A segment of no length (two equal points) is over at once; the bullet is already there.
  const float progress = length > 0 ? (now - flyTime) / (length / kSpeed) : 1.0f;
  if (transform().position() != toPos)
    transform().position(fromPos + (toPos - fromPos) * std::min(progress, 1.0f));
  if (progress >= 1) {
    if (hitID < static_cast<int>(data->targets.size())) ShowBulletHoles(dynamic_cast<ShootingTarget*>(data->targets[hitID].get()), toPos);
    flyTime = now;
    ++hitID;
  }
}

}  // namespace farshot
