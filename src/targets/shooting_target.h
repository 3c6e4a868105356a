#pragma once
// MINIMAL FORM. Only what the match and the shot booking need today: the hit zone's kind,
// its organ and the hit event. The targets engineer fills this class in (rings, scoring,
// bullet holes, BulletHit) in place; keep the names below, they are the game's.
//
// ShootingTarget: a hittable thing of a level (ring face, mesh target, an animal's organ
// hit zone), one component on its scene object, owned by the level scene.
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "levels/game_level_enums.h"

namespace farshot {

class ShootingTarget : public eng::Component {
 public:
  enum class ShootingTargetType { Ring = 0, Mesh = 1, Organs = 2 };
  using OnHited = eng::Event<void(ShootingTarget*)>;

  OnHited onHited;
  ShootingTargetType targetType = ShootingTargetType::Ring;
  ShootingOrganTargetType m_organTargetType = ShootingOrganTargetType::Head;

  ShootingOrganTargetType organTargetType() const { return m_organTargetType; }
};

}  // namespace farshot
