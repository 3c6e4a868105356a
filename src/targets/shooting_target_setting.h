#pragma once
// MINIMAL FORM. The match only places a copy of a level's target group and keeps it; the
// targets engineer fills in the motion and the dropping of targets here, in place.
//
// ShootingTargetSetting: the group of targets of a score level, on the root of the group's
// template. The game controller copies the template into the level scene when it starts.
#include "engine/core/scene_object.h"

namespace farshot {

class ShootingTargetSetting : public eng::Component {
 public:
  enum class TargetSettingType { Standard = 0, SpawnTarget = 1 };

  TargetSettingType type = TargetSettingType::Standard;
};

}  // namespace farshot
