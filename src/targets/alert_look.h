#pragma once
// AlertLook: an alerted animal turns where it stands to face the hunter (the main camera),
// as a deer does at a shot, then the run takes it away. Only the root's heading turns, at
// turnRate; the animal does not move, as an alerted animal must not. On the animal's root
// beside ShootingCharacters; runs every frame, acting while the animal is alerted.
#include "engine/core/scene_object.h"

namespace farshot {

class ShootingCharacters;

class AlertLook : public eng::Component {
 public:
  float turnRate = 90;  // degrees per second

  void onStart() override;
  void update() override;

 private:
  eng::Ref<ShootingCharacters> characters_;
};

}  // namespace farshot
