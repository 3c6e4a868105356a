// Shot resolution: the rules, and the rig's three operations that apply them.
#include "shooter/shot_resolution.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "levels/game_level.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_player_controller.h"
#include "match/shooting_wind.h"
#include "shooter/shot_ray.h"
#include "targets/shooting_target.h"
#include "targets/shooting_target_setting.h"

namespace farshot {

// Expects a unit forward, and the result is not normalised. Wind of intensity 8 straight across
// with resistance 75 adds 8 x 0.25 = 2 units sideways to the 200 forward, a drift of 0.5 units at
// a distance of 50.
glm::vec3 windBentShotDirection(const glm::vec3& cameraForward, const ShootingWind* wind,
                                float windResistance) {
  glm::vec3 d = cameraForward * kShotDirectionLength;
  if (wind) d += wind->direction * wind->intensity * (1 - windResistance / 100);
  return d;
}

// The hits are moved into a second list that then replaces the first, so references into the old
// one do not survive.
void sortNearestFirst(std::vector<ShotHit>& hits, const glm::vec3& from) {
  std::vector<ShotHit> sorted;
  sorted.reserve(hits.size());
  for (ShotHit& hit : hits) {
    const float d = glm::length(hit.point - from);
    auto at = sorted.begin();
    while (at != sorted.end() && glm::length(at->point - from) <= d) ++at;
    sorted.insert(at, std::move(hit));
  }
  hits = std::move(sorted);
}

// Adds to data without clearing it, so it must be given a fresh FireData. For a punctured target,
// then a wall, then a solid target, both targets are recorded and their rings summed, and the wall
// is ignored.
void resolvePlayerShot(FireData& data, const std::vector<ShotHit>& sortedHits,
                       const glm::vec3& cameraPosition, const glm::vec3& cameraForward) {
  bool passedThrough = false;
  for (const ShotHit& hit : sortedHits) {
    if (hit.isTarget) {
      ShootingTarget* target = hit.target.get();
      if (!target) continue;  // destroyed since the cast: nothing there any more
      data.AddTarget(*target, hit.point);
      data.ring += target->GetRing(hit.point);
      if (!target->isPuncture) return;
      passedThrough = true;
    } else if (data.targetPositions.empty()) {
      // The division runs only beyond kMissDistance, so a hit right at the camera cannot divide by
      // zero.
      const glm::vec3 away = hit.point - cameraPosition;
      const float distance = glm::length(away);
      data.targetPositions.push_back(
          distance <= kMissDistance ? hit.point : cameraPosition + away / distance * kMissDistance);
      return;
    }
  }
  // Reached when nothing stopped the bullet. After a punctured target the path already has its
  // points, so no end point is added.
  if (!passedThrough) data.targetPositions.push_back(cameraPosition + cameraForward * kMissDistance);
}

// The weight of 12 grows with the level while the others shrink: at level 0 it is about 0.67 of
// 4.62 (14%), at level 10 about 2.33 of 2.59 (90%).
AIRingWeights aiRingWeights(float levelID) {
  const float n = levelID;
  const float n2 = n * n;
  return {(2 * n + 8) / 12, 10 / (n2 + 6), 9 / (n2 + 7), 8 / (n2 + 8)};
}

// Walks down from the top of the range, one band per ring. At level 1 the total is about 4.28:
// above 3.44 gives 12, above 2.01 gives 10, above 0.89 gives 9, and the rest gives 8, with 7 left
// for a draw of zero, give or take rounding.
int aiRingForDraw(const AIRingWeights& w, float x) {
  float rem = w.total() - w.w12;
  if (x > rem) return 12;
  rem -= w.w10;
  if (x > rem) return 10;
  rem -= w.w9;
  if (x > rem) return 9;
  rem -= w.w8;
  if (x > rem) return 8;
  return 7;
}

namespace {

glm::vec3 muzzleOf(const ShootingGun* gun, const eng::Transform& fallback) {
  if (!gun) return fallback.position();
  return gun->firePosition ? gun->firePosition->position() : gun->transform().position();
}

}  // namespace

std::shared_ptr<FireData> ShootingPlayerController::GetFrieData() {
  auto data = std::make_shared<FireData>();
  // The rig refers to the same object that is filled in below, not to a finished copy.
  m_fireData = data;
  data->firePlayer = this;
  data->firePosition = muzzleOf(m_gunController.get(), transform());

  const GameController* controller = GameController::instance();
  const ShootingWind* wind = controller ? controller->gameWind() : nullptr;
  const ShootingBullet* bullet = bulletPrefab.get();
  const eng::Transform& eye = m_mainCamera ? m_mainCamera->transform() : transform();
  const glm::vec3 from = eye.position();
  const glm::vec3 forward = eye.forward();
  // Without a bullet prefab the resistance is 0, so the wind acts in full.
  const glm::vec3 d = windBentShotDirection(forward, wind, bullet ? bullet->windResistance.value : 0.0f);

  std::vector<ShotHit> hits = castShotRay(from, d);
  sortNearestFirst(hits, from);
  resolvePlayerShot(*data, hits, from, forward);
  return data;
}

std::shared_ptr<FireData> ShootingPlayerController::GetBattleFireData() {
  auto data = std::make_shared<FireData>();
  m_fireData = data;
  data->firePlayer = this;
  data->firePosition = muzzleOf(m_gunController.get(), transform());

  std::vector<ShootingTarget*> targets;
  if (const ShootingTargetSetting* setting = targetSetting())
    targets = setting->sceneObject().getComponentsInChildren<ShootingTarget>();
  // Drawn once, before the loop, so every target is asked for the same ring.
  const int r = GetAIFireRing();
  for (ShootingTarget* target : targets) {
    const glm::vec3 p = target->GetRingPosition(r);
    // A zero position is taken as having no point for this ring, and the next target is tried. If
    // none has one, the shot carries no target.
    if (p == glm::vec3(0)) continue;
    data->AddTarget(*target, p);
    data->ring = r;
    break;
  }
  return data;
}

int ShootingPlayerController::GetAIFireRing() {
  const GameController* controller = GameController::instance();
  const GameLevel* level = controller ? controller->gameLevel.get() : nullptr;
  // Without a level the weights are those of level 0.
  const AIRingWeights w = aiRingWeights(level ? static_cast<float>(level->levelID()) : 0.0f);
  return aiRingForDraw(w, eng::Random::range(0.0f, w.total()));
}

}  // namespace farshot
