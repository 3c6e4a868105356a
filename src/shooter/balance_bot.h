#pragma once
// BalanceBot: a player made of numbers, for the balance runs and the play tests. It plays real
// shots through the rig as a person does: picks a target (for a hunt, by the level's kill
// goal), turns the view to it, raises the scope, holds, and fires; the rig, the wind and the
// shot resolution do the rest, so nothing is booked. Its hand is a skill model: an aim error
// that grows with the distance and the sway, a wind read with an error, a reaction time and a
// tracking lag on moving targets.
//
// Started by the script command "bot" ({"do": "bot", "skill": "expert", "seed": 3}); lives on
// a persistent object, so it goes from the menu into the level scene and plays every match it
// finds there. It clicks the objective panel's Play, and with "quit": true ends the run once
// the match is decided. Its own random generator: the game's draws stay as they are.
#include <deque>
#include <glm/vec3.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace farshot {

class ShootingPlayerController;
class ShootingTarget;

struct BotSkill {
  std::string name;
  float aimMrad = 0;     // hold steadiness, standard deviation in milliradians
  float swayMrad = 0;    // amplitude of the slow sway of the reticle, milliradians
  float swayHz = 0.3f;   // its rate
  float windError = 0;   // standard deviation of the misread share of the wind's drift
  float reaction = 0;    // seconds from the scope up to the shot
  float trackLag = 0;    // seconds the aim trails a moving target
  float lookAround = 0;  // seconds before the first target is found

  // "novice", "average", "expert"; none for another name.
  static std::optional<BotSkill> named(std::string_view name);
};

// The world point to put the crosshair on so a shot bent by `drift` (the wind's push on the
// shot direction, per kShotDirectionLength) lands on `target`, seen from `eye`.
glm::vec3 windCompensatedAim(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& drift);

class BalanceBot : public eng::Component {
 public:
  enum class Phase { Idle, Raising, Holding, Fired };

  BotSkill skill;
  bool quitWhenDecided = false;
  int shotsFired = 0;
  int playsClicked = 0;
  double decidedAt = -1;    // game clock when the match was decided, or -1
  double gamingSince = -1;  // game clock when the match began, or -1
  std::string lastTarget;   // path of the last target fired at
  float lastErrorM = 0;     // the aim error of the last shot at the target, metres

  void seed(unsigned value) { random_.seed(value); }
  Phase phase() const { return phase_; }
  static BalanceBot* instance();

  void update() override;

 private:
  ShootingTarget* chooseTarget(ShootingPlayerController& rig);
  bool visible(const glm::vec3& eye, const ShootingTarget& target) const;
  glm::vec3 trackedPoint() const;
  void aimAt(ShootingPlayerController& rig, bool withError);
  void clickPlay();

  std::mt19937 random_{1};
  Phase phase_ = Phase::Idle;
  eng::Ref<ShootingTarget> target_;
  std::deque<std::pair<double, glm::vec3>> track_;  // the target's recent positions
  glm::vec3 errorDir_{0};     // unit error direction across the line of sight, this shot
  float errorMrad_ = 0;       // its size
  float windRead_ = 1;        // share of the true drift the shooter believes in, this shot
  double phaseSince_ = 0;     // game clock the phase began
  double lastPlayClick_ = -10;
  double swayPhase_ = 0;
};

}  // namespace farshot
