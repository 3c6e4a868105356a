// Point lights reach the frame: the ones nearest the viewer, at most four, each with its colour,
// intensity and range; a fading light dims over its fade time and then drops out.
#include "engine/render/point_light.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace eng::test {
namespace {

class PointLightTest : public SceneFixture {
 protected:
  PointLight& light(const std::string& name, glm::vec3 at, float range = 2.0f) {
    SceneObject& o = world.createObject(name);
    o.transform().position(at);
    PointLight& l = o.addComponent<PointLight>();
    l.range(range);
    l.intensity(2.0f);
    return l;
  }
};

TEST_F(PointLightTest, TheNearestFourReachTheFrame) {
  camera("MainCamera");
  for (int i = 0; i < 6; ++i) light("L" + std::to_string(i), {0, 0, 10.0f * static_cast<float>(6 - i)});
  light("Dark", {0, 0, 1}).intensity(0.0f);
  world.step(1.0 / 60.0);
  draw();
  const RenderEnvironment& env = frame.environment;
  ASSERT_EQ(env.pointLightCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_LE(env.pointLights[static_cast<size_t>(i)].position.z, 40.0f) << "a far light instead of a near one";
    EXPECT_FLOAT_EQ(env.pointLights[static_cast<size_t>(i)].intensity, 2.0f);
    EXPECT_FLOAT_EQ(env.pointLights[static_cast<size_t>(i)].range, 2.0f);
  }
}

TEST_F(PointLightTest, AFadingLightDimsOverItsFadeTimeThenDropsOut) {
  camera("MainCamera");
  PointLight& flash = light("Flash", {0, 0, 2});
  flash.fadeTime(0.1f);
  world.step(1.0 / 60.0);
  draw();
  ASSERT_EQ(frame.environment.pointLightCount, 1);
  const float first = frame.environment.pointLights[0].intensity;
  EXPECT_GT(first, 1.0f);
  world.step(0.05);
  draw();
  ASSERT_EQ(frame.environment.pointLightCount, 1);
  EXPECT_LT(frame.environment.pointLights[0].intensity, first);
  world.step(0.1);
  draw();
  EXPECT_EQ(frame.environment.pointLightCount, 0) << "a faded flash lights nothing";
}

}  // namespace
}  // namespace eng::test
