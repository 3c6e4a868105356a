#pragma once
// ShotTarget: what the shot record (FireData) knows of a thing a shot hit, a level below
// the targets: a component whose transform the record keeps the hit point in, so the
// bullet's path follows a target that moves. ShootingTarget (targets/) is the one kind.
#include "engine/core/scene_object.h"

namespace farshot {

class ShotTarget : public eng::Component {};

}  // namespace farshot
