// The bot's wind hold: aiming at its point, the rig's wind-bent shot goes through the target.
#include "shooter/balance_bot.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "match/shooting_wind.h"
#include "shooter/shot_resolution.h"

namespace farshot {
namespace {

TEST(BalanceBotAim, TheWindHoldPutsTheBentShotOnTheTarget) {
  struct Case {
    const char* what;
    glm::vec3 eye, target, windDirection;
    float intensity, resistance;
  };
  const Case cases[] = {
      {"calm", {0, 1.6f, 0}, {0, 1.6f, 150}, {1, 0, 0}, 0, 0},
      {"strong cross wind at 150 m", {0, 1.6f, 0}, {0, 1.6f, 150}, {1, 0, 0}, 3, 0},
      {"quartering wind, target off to the side and low", {2, 1.6f, 0}, {-20, -3, 90}, {0.6f, 0, -0.8f}, 2, 0},
      {"a bullet that cancels half the wind", {0, 1.6f, 0}, {5, 2, 120}, {-1, 0, 0}, 2.5f, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const ShootingWind wind{k.windDirection, k.intensity};
    const glm::vec3 drift = k.windDirection * k.intensity * (1 - k.resistance / 100);
    const glm::vec3 aim = windCompensatedAim(k.eye, k.target, drift);
    const glm::vec3 shot = glm::normalize(windBentShotDirection(glm::normalize(aim - k.eye), &wind, k.resistance));
    const float distance = glm::length(k.target - k.eye);
    // Where the bent shot crosses the target's range: within a millimetre of the target.
    EXPECT_LT(glm::length(k.eye + shot * distance - k.target), 1e-3f);
    EXPECT_NEAR(glm::length(aim - k.eye), distance, 1e-3f);
  }
}

}  // namespace
}  // namespace farshot
