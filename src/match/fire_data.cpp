/*
 * Stores a shot's hits in target-local coordinates and turns them back into world points on
 * request.
 */
#include "match/fire_data.h"

#include "engine/core/transform.h"
#include "match/shot_target.h"

namespace farshot {

void FireData::AddTarget(ShotTarget& target, const glm::vec3& worldPoint) {
  // A miss's end point, if one was recorded first, would misalign the lists: drop it.
  if (targets.empty()) targetPositions.clear();
  // Keeps the remembered points parallel when targets was filled directly: missing entries become
  // zero vectors, and the new point lands at its target's index.
  hitWorldPoints_.resize(targets.size());
  targets.emplace_back(&target);
  targetPositions.push_back(target.transform().inverseTransformPoint(worldPoint));
  hitWorldPoints_.push_back(worldPoint);
}

glm::vec3 FireData::GetHitPosition(int index) const {
  if (index < 0) return glm::vec3(0);
  const auto i = static_cast<std::size_t>(index);
  if (i < targets.size() && i < targetPositions.size()) {
    if (const ShotTarget* target = targets[i].get())
      return target->transform().transformPoint(targetPositions[i]);
    return i < hitWorldPoints_.size() ? hitWorldPoints_[i] : glm::vec3(0);
  }
  // Reached for a miss, whose entry 0 is already a world point.
  if (i < targetPositions.size()) return targetPositions[i];
  return glm::vec3(0);
}

}  // namespace farshot
