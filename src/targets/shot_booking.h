#pragma once
// Shot booking: plays one shot through the match without a shooter, the way the rig and
// its bullet would: onFire (the shot is counted), the organ hit that kills an animal, the
// bullet's Fired, the rig back in Wait, NextRound. It lets scripts, tests and benchmarks
// play whole matches headless. Registered as the script command "book_shot":
//   {"t": 1.0, "do": "book_shot", "ring": 10}
//   {"t": 2.0, "do": "book_shot", "ring": 0, "target": "/Deer", "organ": "Heart"}
// "ring" (integer) is the shot's score; "target" (object path) is what the shot hit: its
// ShootingTarget is listed in the shot, and with "organ" the animal at or above it dies
// of a hit on that organ.
#include <optional>
#include <string>

#include "levels/game_level_enums.h"

namespace farshot {

struct ShotBooking {
  int ring = 0;
  std::string targetPath;  // empty: the shot hit nothing
  std::optional<ShootingOrganTargetType> organ;
};

// False with the reason when there is no running match to take the shot (no controller,
// the match not in Gaming, the rig disabled) or the target cannot be found.
bool BookShot(const ShotBooking& shot, std::string& error);

}  // namespace farshot
