#pragma once
// WindFlag: a range flag that shows the round's wind, so a player can read it from the world
// as well as from the HUD. On the pole's object; `cloth` is the child hung from the pole top
// along its +x. The cloth swings round to point downwind (the wind blows along x), lifts from
// hanging limp in a calm to flying straight in the strongest wind, and flutters faster the
// harder it blows. It follows the wind smoothly on the game clock, so a new round's wind
// swings it round rather than snapping it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "match/shooting_wind.h"

namespace farshot {

// The cloth's pose for a wind: the turn about the pole (degrees; 0 flies along +x, 180
// along -x) and how far it hangs below level (degrees; 0 straight out, `calmDroop` limp).
struct FlagPose {
  float yaw = 0;
  float droop = 0;
};
// `strongest` is the intensity that flies the flag straight; `time` drives the flutter.
FlagPose flagPoseFor(const ShootingWind* wind, float strongest, float calmDroop, float time);

class WindFlag : public eng::Component {
 public:
  eng::Ref<eng::Transform> cloth;
  float strongest = 1.0f;
  float calmDroop = 80.0f;
  float followRate = 3.0f;  // how quickly the cloth catches up with a new wind, per second

  const FlagPose& pose() const { return pose_; }

  void onStart() override;
  void update() override;

 private:
  void apply();
  FlagPose pose_{0, 80};
};

}  // namespace farshot
