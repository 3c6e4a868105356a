#pragma once
// ShootingCharacters: one hunted animal, on the root of the animal's template. The game
// controller copies the template into a live area when a hunt level starts; the animal
// lives with the level scene.
//
//   Idle    wanders: walks to a random point of a live area of its kind, rests there 3 to
//           20 s, then picks the next point
//   Alert   the first shot of the match froze it where it stands (never in levels 3 and 9)
//   Run     15 s later it flees to a hide area at speed 4 (at once in levels 3 and 9)
//   RunOut  it arrived (and the run is older than 1 s): escaped, though it can still be shot
//   Dead    the first hit on any of its organ zones (ShootingTarget children) killed it; the
//           kill is reported once and the zones are switched off so later shots pass by
//
// Moves through its NavMeshAgent and tells its Animator "Speed" (float), "Alert" and
// "Dead" (triggers). Without an agent it never moves, but it still dies when hit.
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "levels/game_level_enums.h"
#include "levels/level_character.h"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng

namespace farshot {

class ShootingTarget;

class ShootingCharacters : public LevelCharacter {
 public:
  static constexpr float kMinWalkWaitTime = 3.0f;  // seconds of rest at a reached point
  static constexpr float kMaxWalkWaitTime = 20.0f;
  static constexpr float kArrivalSlack = 0.1f;  // beyond the agent's stopping distance
  static constexpr float kWalkSpeed = 1.0f;     // agent speeds, units per second
  static constexpr float kRunSpeed = 4.0f;
  static constexpr float kRunOutAfter = 1.0f;  // a run must be older than this to end
  static constexpr float kHideSnapDistance = 10.0f;
  // The two levels whose animals flee from the first moment and never freeze.
  static constexpr int kFleeingLevelA = 3;
  static constexpr int kFleeingLevelB = 9;

  eng::Ref<eng::NavMeshAgent> navMeshAgent;  // found on the own object when first active
  eng::Ref<eng::Animator> animator;          // likewise
  int m_life = 100;
  float walkWaitTime = 0;  // rest at a reached point, drawn when first active and on each new point
  float walkTime = 0;      // game clock of the last movement, or of the start of the run
  std::vector<eng::Ref<ShootingTarget>> targets;  // organ zones, collected when first active
  glm::vec3 targetPosition{0};                    // current destination, world space

  int life() const { return m_life; }

  // Freezes the animal where it is (ignored once dead, and in levels 3 and 9).
  void Alert() override;
  // Sends the animal to a hide area of its kind (ignored once dead).
  void Run() override;
  void SetRandomLivePoint();
  // Subscribed to every organ zone's onHited: any hit is fatal, the first one counts.
  void Handle_OnHited(ShootingTarget* target);
  // The death itself, by a hit on `organ` (shot booking calls it without a zone).
  void OrganHit(ShootingOrganTargetType organ);
  // The organ whose hit killed the animal; none while it lives.
  std::optional<ShootingOrganTargetType> killedBy() const { return killedBy_; }

  void onStart() override;
  void update() override;

 private:
  void setSpeedParameter(float value);
  void trigger(const char* name);

  std::optional<ShootingOrganTargetType> killedBy_;
};

std::string_view charactersStatusName(ShootingCharacters::CharactersStatus status);

}  // namespace farshot
