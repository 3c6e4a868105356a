#pragma once
// Shot resolution: the rules that turn what the main camera sees into a shot's FireData
// before the bullet leaves the muzzle. The rig's GetFrieData, GetBattleFireData and
// GetAIFireRing (shot_resolution.cpp) gather the inputs and apply these; they are free
// functions so the rules can be checked without a scene's colliders.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "match/fire_data.h"

namespace farshot {

struct ShootingWind;
class ShootingTarget;

// Length of the aiming ray's direction before the wind is added; the wind's push is
// measured against it.
inline constexpr float kShotDirectionLength = 200.0f;

// One collider the shot's ray crossed: where, and the target on it (absent for scenery).
struct ShotHit {
  glm::vec3 point{0};
  eng::Ref<ShootingTarget> target;
  bool isTarget = false;  // the collider carried a target (it may have died since)
};

// Camera forward x 200, plus the wind's direction x intensity x the share the bullet does
// not cancel (resistance 0..100). No wind: the forward ray alone.
glm::vec3 windBentShotDirection(const glm::vec3& cameraForward, const ShootingWind* wind,
                                float windResistance);

// Nearest first by distance from `from`, by insertion: each hit goes before the first
// sorted hit that is farther away, so equal distances keep the ray cast's order.
void sortNearestFirst(std::vector<ShotHit>& hits, const glm::vec3& from);

// Fills `data` from hits sorted nearest first: targets in path order with their points in
// each target's local space and their values summed into ring, up to the first target the
// bullet does not pass through; scenery before any target ends the shot there (at most 50
// units away); scenery behind a punctured target is skipped; nothing hit ends 50 units
// straight ahead of the camera.
void resolvePlayerShot(FireData& data, const std::vector<ShotHit>& sortedHits,
                       const glm::vec3& cameraPosition, const glm::vec3& cameraForward);

// The computer's ring draw. Weights for 12, 10, 9 and 8 at a level id; below the four the
// answer is 7.
struct AIRingWeights {
  float w12, w10, w9, w8;
  float total() const { return w12 + w10 + w9 + w8; }
};
AIRingWeights aiRingWeights(float levelID);
// The ring for a draw x in [0, total].
int aiRingForDraw(const AIRingWeights& weights, float x);

}  // namespace farshot
