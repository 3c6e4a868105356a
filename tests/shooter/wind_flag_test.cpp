// Range flags show the round's wind: downwind and flying straight in the strongest wind,
// limp in a calm, swung round smoothly when the wind turns, and without a cloth a line and
// no crash.
#include "shooter/wind_flag.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "match/match_fixture.h"

namespace farshot {
namespace {

// Where the cloth's free end (1.2 m out along its +x) is, seen from the pole top.
glm::vec3 freeEnd(const eng::Transform& cloth) { return cloth.localRotation() * glm::vec3(1.2f, 0, 0); }

TEST(FlagPose, FollowsTheSidewaysWind) {
  struct Case {
    glm::vec3 direction;
    float intensity;
    float yaw, droop;  // with the flutter left out (time 0 puts it near its middle)
  } cases[] = {
      {{1, 0, 0}, 1.0f, 0, 0},       // strongest, blowing to +x: straight out along +x
      {{-1, 0, 0}, 1.0f, 180, 0},    // the other way
      {{1, 0, 0}, 0.5f, 0, 20},      // half as strong: it hangs a quarter of the way
      {{0, 1, 0}, 1.0f, 0, 80},      // an updraught moves no flag
      {{1, 0, 0}, 3.0f, 0, 0},       // past the strongest it can only fly straight
  };
  for (const Case& k : cases) {
    const ShootingWind wind{k.direction, k.intensity};
    const FlagPose p = flagPoseFor(&wind, 1.0f, 80.0f, 0.0f);
    SCOPED_TRACE(std::to_string(k.direction.x) + "," + std::to_string(k.direction.y) + " x" +
                 std::to_string(k.intensity));
    EXPECT_NEAR(p.yaw, k.yaw, 0.01f);
    EXPECT_NEAR(p.droop, k.droop, 4.0f * 1.01f);
  }
  EXPECT_FLOAT_EQ(flagPoseFor(nullptr, 1.0f, 80.0f, 3.0f).droop, 80.0f) << "a calm has no flutter";
  EXPECT_FLOAT_EQ(flagPoseFor(nullptr, 0.0f, 80.0f, 0.0f).droop, 80.0f) << "no strongest wind: no division";
}

class WindFlagTest : public testing::MatchTest {
 protected:
  WindFlag& flag() {
    eng::SceneObject& pole = world().createObject("Flag");
    eng::SceneObject& cloth = pole.createChild("Cloth");
    WindFlag& f = pole.addComponent<WindFlag>();
    f.cloth = &cloth.transform();
    return f;
  }
};

TEST_F(WindFlagTest, TheClothFliesDownwindAndSwingsRoundWhenTheWindTurns) {
  GameController& c = start(&level(0), false);
  c.gameWind(ShootingWind{{1, 0, 0}, 1.0f});
  WindFlag& f = flag();
  step();
  const eng::Transform& cloth = *f.cloth;
  EXPECT_GT(freeEnd(cloth).x, 1.0f) << "strong wind to +x: the cloth flies out along +x";
  EXPECT_GT(freeEnd(cloth).y, -0.3f);

  c.gameWind(ShootingWind{{-1, 0, 0}, 1.0f});
  step();
  EXPECT_GT(freeEnd(cloth).x, 0.5f) << "a turned wind swings the cloth round, it does not snap";
  stepFor(3.0);
  EXPECT_LT(freeEnd(cloth).x, -1.0f) << "after a while the cloth points the new way";

  c.gameWind(std::nullopt);
  stepFor(3.0);
  EXPECT_LT(freeEnd(cloth).y, -1.0f) << "in a calm the cloth hangs down the pole";
}

TEST_F(WindFlagTest, WithoutAClothItSaysSoAndKeepsRunning) {
  start(&level(0), false);
  eng::SceneObject& pole = world().createObject("Bare");
  pole.addComponent<WindFlag>();
  eng::LogCapture capture;
  step(3);
  EXPECT_TRUE(capture.containsError("no cloth"));
}

}  // namespace
}  // namespace farshot
