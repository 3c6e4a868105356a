#pragma once
// ShotEffect: marks the root of an effect template (a muzzle flash, smoke, a tracer, an impact)
// with its kind, and removes the copy once its particles are done. Every copy counts itself when
// it is created, so tests and --state-out can tell which effects a shot started.
#include <map>
#include <string>

#include "engine/core/scene_object.h"

namespace farshot {

class ShotEffect : public eng::Component {
 public:
  std::string kind;    // "muzzleFlash", "smoke", "tracer", "dust", "splinters", "hole", "puff", ...
  float lifetime = 0;  // seconds of game time until the copy is destroyed; 0 keeps it

  void onCreate() override;

  // Effects started since start-up, by kind.
  static const std::map<std::string, int>& started();
  static void resetCounts();
};

}  // namespace farshot
