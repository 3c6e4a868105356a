/*
 * Counts each copy under its kind as it is created and schedules its removal; started() hands out
 * the live tally, which resetCounts() empties.
 */
#include "shooter/shot_effect.h"

#include "engine/core/world.h"
#include "engine/scene/type_registry.h"

namespace farshot {

namespace {

std::map<std::string, int>& counts() {
  static std::map<std::string, int> c;
  return c;
}

}  // namespace

void ShotEffect::onCreate() {
  // A copy with no kind is left out of the tally.
  if (!kind.empty()) ++counts()[kind];
  if (lifetime > 0) eng::World::current().destroy(sceneObject(), lifetime);
}

const std::map<std::string, int>& ShotEffect::started() { return counts(); }

void ShotEffect::resetCounts() { counts().clear(); }

FARSHOT_REGISTER(ShotEffect) {
  eng::registerComponent<ShotEffect>("ShotEffect").field("kind", &ShotEffect::kind).field("lifetime", &ShotEffect::lifetime);
}

}  // namespace farshot
