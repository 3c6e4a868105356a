#pragma once
// Aiming the rig's view at a point: the yaw and pitch that bring the main camera to look at
// it, within the view's limits, applied as a drag would apply them. Used by the "look_at"
// script command ({"t": 1.0, "do": "look_at", "path": "/Targets/Board"}, with an optional
// world "offset": [x, y, z]) and by tools.
#include <glm/vec3.hpp>
#include <string>

namespace farshot {

class ShootingPlayerController;

// False with the reason when the view cannot be turned now (the computer's turn, a shot in
// flight) or the point lies beyond the view's limits (the view then stops at the limit).
bool LookAt(ShootingPlayerController& rig, const glm::vec3& worldPoint, std::string& error);

}  // namespace farshot
