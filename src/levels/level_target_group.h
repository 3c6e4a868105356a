#pragma once
// LevelTargetGroup: what a level and the match know of a group of targets, a level below
// both: the template a score level names (GameLevel::m_targetSetting), which the game
// controller places in front of the shooter. The group itself is ShootingTargetSetting
// (targets/), which moves and brings back its targets.
#include "engine/core/scene_object.h"

namespace farshot {

class LevelTargetGroup : public eng::Component {};

}  // namespace farshot
