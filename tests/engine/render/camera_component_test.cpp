// The camera component: its conversions follow its object's transform, the screen or its
// render texture's size and its viewport rectangle, and Camera::main picks by the rule.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/texture.h"
#include "render_test_util.h"
#include "scene_fixture.h"

namespace eng::test {
namespace {

// One camera setup per row. The name serves twice: it is printed with a failed check and, once its
// spaces are replaced, it becomes part of the test's name, so two rows must not share one.
struct ConversionCase {
  const char* name;
  int screenW, screenH;
  float fov;
  ViewportRect rect;
  glm::vec3 position;
  glm::vec3 euler;
};

// The first three rows fill the screen and vary its shape, the field of view and the pose. Only
// the last two shrink the viewport, so only they tell the rectangle's size from the screen's.
const ConversionCase kCases[] = {
    {"wide full screen", 1280, 720, 60, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"square narrow fov", 800, 800, 20, {0, 0, 1, 1}, {3, 2, -5}, {0, 90, 0}},
    {"portrait wide fov", 720, 1280, 100, {0, 0, 1, 1}, {0, 10, 0}, {30, -45, 0}},
    {"right half", 1280, 720, 45, {0.5f, 0, 0.5f, 1}, {-2, 1, 4}, {10, 180, 0}},
    {"lower left quarter", 1920, 1080, 35, {0, 0, 0.25f, 0.25f}, {1, 1, 1}, {-20, 30, 5}},
};

// The scene fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class CameraConversionTest : public SceneFixture, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CameraConversionTest, ViewportWorldAndScreenAgree) {
  const ConversionCase& c = GetParam();
  Screen::setResolution(c.screenW, c.screenH);
  Camera& cam = camera("MainCamera", c.position);
  cam.transform().eulerAngles(c.euler);
  cam.fieldOfView(c.fov);
  cam.rect(c.rect);

  // The aspect is that of the viewport in pixels, not of the screen: the right half of 1280 x 720
  // is 640 x 720, which gives 0.889 and not 1.778.
  const float expectedAspect =
      (c.rect.width * static_cast<float>(c.screenW)) / (c.rect.height * static_cast<float>(c.screenH));
  EXPECT_NEAR(cam.aspect(), expectedAspect, 1e-4f) << c.name;
  EXPECT_EQ(cam.pixelWidth(), static_cast<int>(std::lround(c.rect.width * static_cast<float>(c.screenW))));

  const Transform& t = cam.transform();
  const float depth = 7.5f;
  // The viewport centre at a depth lies on the forward axis; its right edge half a view width aside.
  EXPECT_TRUE(near3(cam.viewportToWorldPoint({0.5f, 0.5f, depth}), t.position() + t.forward() * depth, 1e-3f))
      << c.name;
  // The field of view is vertical, so it gives the half height and the width follows from the
  // aspect. At 60 degrees and depth 7.5 the half height is 4.33; on 1280 x 720 the half width is
  // then 7.70.
  const float halfH = depth * std::tan(glm::radians(c.fov) * 0.5f);
  EXPECT_TRUE(near3(cam.viewportToWorldPoint({1.0f, 1.0f, depth}),
                    t.position() + t.forward() * depth + t.right() * halfH * expectedAspect + t.up() * halfH,
                    1e-3f))
      << c.name;

  for (glm::vec2 v : {glm::vec2(0.25f, 0.75f), glm::vec2(0.9f, 0.1f), glm::vec2(0.5f, 0.5f)}) {
    const glm::vec3 world = cam.viewportToWorldPoint({v.x, v.y, depth});
    // Screen points are pixels of the whole screen: the rectangle's offset is in them.
    const glm::vec3 screen = cam.worldToScreenPoint(world);
    // In the right half of a 1280 pixel wide screen, v.x = 0.25 lands on (0.5 + 0.25 * 0.5) * 1280
    // = 800.
    EXPECT_NEAR(screen.x, (c.rect.x + v.x * c.rect.width) * static_cast<float>(c.screenW), 1e-2f) << c.name;
    EXPECT_NEAR(screen.y, (c.rect.y + v.y * c.rect.height) * static_cast<float>(c.screenH), 1e-2f) << c.name;
    EXPECT_NEAR(screen.z, depth, 1e-3f) << c.name;
    EXPECT_TRUE(near3(cam.screenToWorldPoint(screen), world, 1e-3f)) << c.name;

    // Both rays pass through the point they were cast at.
    for (const Ray& ray : {cam.screenPointToRay({screen.x, screen.y}), cam.viewportPointToRay(v)}) {
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
      // The direction has unit length, so this dot product is the distance along the ray to its
      // closest approach to the point. If the ray missed, the position there would differ from the
      // point.
      const float along = glm::dot(world - ray.origin, ray.direction);
      EXPECT_TRUE(near3(ray.pointAt(along), world, 1e-3f)) << c.name;
      EXPECT_GT(glm::dot(ray.direction, t.forward()), 0.0f) << c.name;
    }
  }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "right half" becomes
// "right_half".
INSTANTIATE_TEST_SUITE_P(Cases, CameraConversionTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (ch == ' ') ch = '_';
  return n;
});

using CameraComponentTest = SceneFixture;

TEST_F(CameraComponentTest, ARenderTextureTargetSetsTheSizeNotTheScreen) {
  Camera& cam = camera("Scope");
  EXPECT_NEAR(cam.aspect(), 1280.0f / 720.0f, 1e-4f);
  cam.targetTexture(RenderAssets::renderTexture("ScopeView", 300, 100));
  EXPECT_EQ(cam.targetSize(), glm::ivec2(300, 100));
  EXPECT_NEAR(cam.aspect(), 3.0f, 1e-4f);
  // The viewport's right edge is pixel 300 of the texture; measured against the screen it would be
  // 1280.
  EXPECT_NEAR(cam.worldToScreenPoint(cam.viewportToWorldPoint({1, 1, 5})).x, 300.0f, 1e-2f);
  Screen::setResolution(640, 640);  // the screen no longer matters
  EXPECT_NEAR(cam.aspect(), 3.0f, 1e-4f);
}

TEST_F(CameraComponentTest, TheMainCameraIsFlaggedOrNamedEnabledAndLowestInDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  // The lowest depth of the three cameras, so a choice by depth alone would pick this one and fail
  // the checks that follow.
  Camera& other = camera("Other", {}, -5);
  EXPECT_EQ(Camera::main(), nullptr) << "a camera neither named nor flagged is not the main one";
  Camera& named = camera("MainCamera", {}, 3);
  EXPECT_EQ(Camera::main(), &named);
  // Both this camera and the named one now qualify, and depth 1 beats depth 3.
  Camera& flagged = camera("Sniper", {}, 1);
  flagged.isMainCamera(true);
  EXPECT_EQ(Camera::main(), &flagged);
  flagged.enabled(false);
  EXPECT_EQ(Camera::main(), &named);
  // Deactivating the object rules its camera out just as disabling the component does.
  named.sceneObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other.isMainCamera(true);
  EXPECT_EQ(Camera::main(), &other);
  world.destroyNow(other.sceneObject());
  EXPECT_EQ(Camera::main(), nullptr);
  // The flag outlives being disabled, so enabling the camera is enough to make it the main one
  // again.
  flagged.enabled(true);
  EXPECT_EQ(Camera::main(), &flagged);
}

TEST_F(CameraComponentTest, AllCamerasAreTheEnabledOnesByDepthThenEnableOrder) {
  Camera& a = camera("A", {}, 2);
  Camera& b = camera("B", {}, -1);
  Camera& c = camera("C", {}, 2);
  Camera& d = camera("D", {}, 0);
  // B at -1 and D at 0 come first; A and C tie at 2 and keep the order they were enabled in.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &d, &a, &c}));
  a.enabled(false);
  a.enabled(true);  // enabled again: now after C among equals
  d.sceneObject().setActive(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &c, &a}));
}

}  // namespace
}  // namespace eng::test
