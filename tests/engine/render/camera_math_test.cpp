/*
 * Checks CameraMath against values worked out separately from the field of view, the aspect and
 * the pose. A table of cameras feeds the parameterised tests: each row becomes a world matrix,
 * then a camera, whose viewport, screen, ray and matrix conversions are compared with plain
 * trigonometry and with one another. The single tests build simpler cameras to pin down axis
 * directions, corner order, object scale, degenerate input and the orthographic view. Each test
 * builds its own camera, so none depends on another having run.
 */
#include "engine/render/camera_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/render_test_util.h"

namespace eng {
namespace {

using test::near3;

struct CameraCase {
  const char* name;
  int width, height;
  float fov;
  glm::vec3 position;
  glm::vec3 eulerDegrees;  // applied as Ry * Rx * Rz
  ViewportRect rect;
};

// The matrix acts on a point from right to left: roll about z, then pitch about x, then yaw about
// y, and the move last so that the position itself is not rotated.
glm::mat4 worldOf(const CameraCase& c) {
  glm::vec3 r = glm::radians(c.eulerDegrees);
  glm::mat4 rot = glm::rotate(glm::mat4(1), r.y, {0, 1, 0}) * glm::rotate(glm::mat4(1), r.x, {1, 0, 0}) *
                  glm::rotate(glm::mat4(1), r.z, {0, 0, 1});
  return glm::translate(glm::mat4(1), c.position) * rot;
}

CameraMath makeCamera(const CameraCase& c) {
  CameraParams p;
  p.fieldOfView = c.fov;
  p.nearClip = 0.3f;
  p.farClip = 2000.0f;
  p.pixelWidth = c.width;
  p.pixelHeight = c.height;
  p.rect = c.rect;
  return CameraMath(p, worldOf(c));
}

const CameraCase kCases[] = {
    {"wide_60_identity", 1280, 720, 60, {0, 0, 0}, {0, 0, 0}, {}},
    {"square_90_moved", 512, 512, 90, {3, 2, -7}, {0, 0, 0}, {}},
    {"classic_30_yawed", 1024, 768, 30, {-4, 1.5f, 10}, {0, 135, 0}, {}},
    {"portrait_45_pitched", 720, 1280, 45, {0, 5, 0}, {25, -40, 0}, {}},
    {"rolled_left_half", 1920, 1080, 60, {1, 1, 1}, {-10, 20, 30}, {0.0f, 0.0f, 0.5f, 1.0f}},
    {"zoomed_scope_rect", 1280, 720, 5, {0, 1.6f, 0}, {2, 0, 0}, {0.25f, 0.25f, 0.5f, 0.5f}},
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, CentreOfViewportLiesOnTheForwardAxis) {
  CameraCase c = GetParam();
  CameraMath cam = makeCamera(c);
  // The tolerance grows with depth because rounding errors do: 0.0003 at depth 0.3, 0.4 at depth
  // 400.
  for (float depth : {0.3f, 1.0f, 25.0f, 400.0f})
    EXPECT_TRUE(near3(cam.viewportToWorldPoint({0.5f, 0.5f, depth}), cam.position() + cam.forward() * depth,
                      1e-3f * depth));
}

TEST_P(CameraConversions, EdgesOfViewportFollowFieldOfViewAndAspect) {
  CameraCase c = GetParam();
  CameraMath cam = makeCamera(c);
  float depth = 10.0f;
  float halfH = depth * std::tan(glm::radians(c.fov) * 0.5f);
  // The rectangle scales both sides before the division: the left half of 1920 x 1080 is 960 x
  // 1080, an aspect of 0.889.
  float aspect = (c.rect.width * c.width) / (c.rect.height * c.height);
  EXPECT_NEAR(cam.aspect(), aspect, 1e-5f);
  glm::vec3 centre = cam.position() + cam.forward() * depth;
  EXPECT_TRUE(near3(cam.viewportToWorldPoint({0.5f, 1.0f, depth}), centre + cam.up() * halfH, 1e-3f));
  EXPECT_TRUE(
      near3(cam.viewportToWorldPoint({1.0f, 0.5f, depth}), centre + cam.right() * halfH * aspect, 1e-3f));
  EXPECT_TRUE(near3(cam.viewportToWorldPoint({0.0f, 0.0f, depth}),
                    centre - cam.up() * halfH - cam.right() * halfH * aspect, 1e-3f));
}

TEST_P(CameraConversions, WorldToScreenInvertsViewportToWorld) {
  CameraCase c = GetParam();
  CameraMath cam = makeCamera(c);
  // The third component is a distance along the forward axis in world units, not a 0 to 1 depth
  // value.
  const glm::vec3 samples[] = {
      {0.5f, 0.5f, 5}, {0, 0, 1}, {1, 1, 50}, {0.2f, 0.9f, 0.5f}, {0.75f, 0.1f, 1500}};
  for (glm::vec3 v : samples) {
    glm::vec3 world = cam.viewportToWorldPoint(v);
    glm::vec3 screen = cam.worldToScreenPoint(world);
    // For the left half of 1920 pixels, v.x = 0.75 gives (0 + 0.75 * 0.5) * 1920 = 720.
    float px = (c.rect.x + v.x * c.rect.width) * c.width, py = (c.rect.y + v.y * c.rect.height) * c.height;
    EXPECT_NEAR(screen.x, px, 0.02f) << "viewport " << v.x << "," << v.y;
    EXPECT_NEAR(screen.y, py, 0.02f) << "viewport " << v.x << "," << v.y;
    EXPECT_NEAR(screen.z, v.z, 1e-3f * v.z);
    EXPECT_TRUE(near3(cam.screenToWorldPoint(screen), world, 1e-3f * v.z + 1e-4f));
  }
}

TEST_P(CameraConversions, ProjectionMatrixAgreesWithPointConversions) {
  // The matrix the GPU uses must put a point where worldToViewportPoint says it is.
  CameraCase c = GetParam();
  CameraMath cam = makeCamera(c);
  for (glm::vec3 v : {glm::vec3(0.1f, 0.8f, 3), glm::vec3(0.9f, 0.3f, 120), glm::vec3(0.5f, 0.5f, 10)}) {
    // After the divide by w the visible range is -1 to 1 on each axis, so a viewport y of 0.8
    // should come out as 0.6. The rectangle plays no part here: the matrix maps to the viewport,
    // not to the whole screen.
    glm::vec4 clip = cam.viewProjection() * glm::vec4(cam.viewportToWorldPoint(v), 1.0f);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_NEAR((ndc.x + 1) * 0.5f, v.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f, v.y, 1e-4f);
    // Depths 3, 10 and 120 all lie between the clip planes, so none may touch either end of the
    // range.
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
  }
}

TEST_P(CameraConversions, ScreenRayPassesThroughThePointAtEveryDepth) {
  CameraCase c = GetParam();
  CameraMath cam = makeCamera(c);
  // A point 30% across and 60% up the viewport, in whole-screen pixels. For the rectangle {0.25,
  // 0.25, 0.5, 0.5} on 1280 x 720 that is (320 + 192, 180 + 216) = (512, 396).
  glm::vec2 pixel(c.rect.x * c.width + 0.3f * c.rect.width * c.width,
                  c.rect.y * c.height + 0.6f * c.rect.height * c.height);
  Ray ray = cam.screenPointToRay(pixel);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(ray.origin - cam.position(), cam.forward()), 0.3f, 1e-4f);  // starts on the near plane
  glm::vec3 target = cam.screenToWorldPoint({pixel.x, pixel.y, 80.0f});
  glm::vec3 toTarget = glm::normalize(target - ray.origin);
  EXPECT_TRUE(near3(toTarget, ray.direction, 1e-4f));
}

// The names are used unchanged, so a new row's name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CameraConversions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMath, PixelOriginIsBottomLeftAndForwardIsPlusZ) {
  CameraParams p;
  p.pixelWidth = 800;
  p.pixelHeight = 600;
  CameraMath cam(p, glm::mat4(1.0f));
  // The identity camera looks along +z with its centre at pixel (400, 300), so a point one unit up
  // must land above row 300 and stay in column 400.
  glm::vec3 up = cam.worldToScreenPoint({0, 1, 10});
  glm::vec3 right = cam.worldToScreenPoint({1, 0, 10});
  EXPECT_GT(up.y, 300.0f);
  EXPECT_NEAR(up.x, 400.0f, 1e-3f);
  EXPECT_GT(right.x, 400.0f);
  EXPECT_NEAR(up.z, 10.0f, 1e-5f);
  // Behind the camera the depth says so.
  EXPECT_LT(cam.worldToScreenPoint({0, 0, -5}).z, 0.0f);
}

TEST(CameraMath, ViewCornersComeUpperLeftUpperRightLowerLeftLowerRight) {
  CameraParams p;
  p.pixelWidth = 200;
  p.pixelHeight = 100;
  p.fieldOfView = 90.0f;
  CameraMath cam(p, glm::mat4(1.0f));
  // At 90 degrees the half height at depth 1 is tan(45) = 1, and the 200 x 100 viewport makes the
  // half width 2.
  auto c = cam.viewCorners(1.0f);
  EXPECT_TRUE(near3(c[0], {-2, 1, 1}, 1e-4f));
  EXPECT_TRUE(near3(c[1], {2, 1, 1}, 1e-4f));
  EXPECT_TRUE(near3(c[2], {-2, -1, 1}, 1e-4f));
  EXPECT_TRUE(near3(c[3], {2, -1, 1}, 1e-4f));
}

TEST(CameraMath, ScaleOnTheCameraObjectDoesNotSkewTheView) {
  CameraParams p;
  p.pixelWidth = p.pixelHeight = 100;
  CameraMath plain(p, glm::translate(glm::mat4(1), {1, 2, 3}));
  // Same place and facing as the plain camera; only the scale differs, and unevenly, so an axis
  // used without normalising it would shift the result.
  CameraMath scaled(p, glm::scale(glm::translate(glm::mat4(1), {1, 2, 3}), {4, 0.5f, 2}));
  glm::vec3 v(0.2f, 0.7f, 12);
  EXPECT_TRUE(near3(plain.viewportToWorldPoint(v), scaled.viewportToWorldPoint(v), 1e-4f));
}

TEST(CameraMath, DegenerateInputStaysFinite) {
  CameraParams p;
  p.pixelWidth = 0;  // a minimised window
  p.pixelHeight = 0;
  p.nearClip = 0.0f;
  p.farClip = -1.0f;
  p.fieldOfView = 0.0f;
  // A zero scale leaves no axis to normalise, which would spread NaN through every result without
  // a fallback.
  CameraMath cam(p, glm::scale(glm::mat4(1), glm::vec3(0.0f)));
  // Zero by zero pixels has no ratio, so the aspect falls back to 1.
  EXPECT_EQ(cam.aspect(), 1.0f);
  glm::vec3 s = cam.worldToScreenPoint({0, 0, 0});  // on the camera itself
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(cam.viewProjection()[i][j]));
}

TEST(CameraMath, OrthographicKeepsSizeAtEveryDepth) {
  CameraParams p;
  p.pixelWidth = 400;
  p.pixelHeight = 200;
  p.orthographic = true;
  p.orthographicSize = 3.0f;
  // The orthographic size is half the view's height: 3 units up and, with an aspect of 2, 6 units
  // to the side, whatever the depth.
  CameraMath cam(p, glm::mat4(1.0f));
  for (float d : {1.0f, 50.0f}) {
    EXPECT_TRUE(near3(cam.viewportToWorldPoint({1, 1, d}), {6, 3, d}, 1e-4f));
    glm::vec3 s = cam.worldToScreenPoint({-6, -3, d});
    EXPECT_NEAR(s.x, 0.0f, 1e-3f);
    EXPECT_NEAR(s.y, 0.0f, 1e-3f);
  }
  // An off-centre pixel on purpose: a perspective ray would tilt here, an orthographic one stays
  // parallel to the forward axis.
  Ray r = cam.screenPointToRay({100, 50});
  EXPECT_TRUE(near3(r.direction, {0, 0, 1}, 1e-6f));
}

}  // namespace
}  // namespace eng
