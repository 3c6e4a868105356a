#pragma once
// The rifles, sights and rounds. A rifle is built in the rifle template's own frame: the bore
// runs along +z at y = -0.03 with the muzzle at z = 0.56, the rail's top at y = 0; a sight is
// built around its tube's axis (the template's mount point) with its eyepiece at z = -0.155
// and its rings reaching down to the rail 3 cm below. A round points along +z.
#include "models/mesh.h"

namespace artgen::models {

enum class Rifle { BoltAction, SemiAuto, Heavy, Suppressed };
enum class Sight { Short, Medium, Long, RedDot };
enum class Round { FullMetal, HollowPoint, ArmourPiercing };

Model rifle(Rifle kind);
Model sight(Sight kind);
Model round(Round kind);

}  // namespace artgen::models
