#pragma once
// FireData: one shot, a plain record. The shooting rig builds a new one per shot, the
// bullet flies along it, GameController::Fired books it, the HUD reads it; nobody changes
// it after the bullet is launched. Hit points on targets are kept in each target's local
// coordinates so the bullet's path follows a target that moves while it flies.
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/handle.h"

namespace farshot {

class ShooterRig;
class ShotTarget;

// A miss ends at most this far from the shooter's camera: the rig's misses and booked shots.
inline constexpr float kMissDistance = 50.0f;

struct FireData {
  eng::Ref<ShooterRig> firePlayer;
  int ring = 0;  // the shot's score: the values of the targets hit, added up; 0 for a miss
  glm::vec3 firePosition{0};
  // One local point per target hit; for a shot that hit nothing, one world end point.
  std::vector<glm::vec3> targetPositions;
  std::vector<eng::Ref<ShotTarget>> targets;  // in the order the path meets them

  bool isMiss() const { return targets.empty(); }

  // Records a hit on `target` at a world point: appends the target and the point in its
  // local coordinates (and remembers the world point in case the target is destroyed).
  void AddTarget(ShotTarget& target, const glm::vec3& worldPoint);

  // Entry index as a world point: a target's local point through the target's current
  // placement; the world end point of a miss; the zero vector outside both lists. A hit
  // target destroyed since keeps the world point it was hit at.
  glm::vec3 GetHitPosition(int index) const;

 private:
  std::vector<glm::vec3> hitWorldPoints_;  // parallel to targets, filled by AddTarget
};

}  // namespace farshot
