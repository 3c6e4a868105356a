// The headless platform: the frame is built and "drawn" on the null device every present,
// so renderer state exists without a display; its libraries are the ones scene components
// and the UI resolve names through; a screenshot is refused with one line.
#include <gtest/gtest.h>

#include "engine/app/window_platform.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material_library.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_assets.h"

namespace eng {
namespace {

class HeadlessPlatformTest : public ::testing::Test {
 protected:
  HeadlessPlatformTest() {
    Screen::reset();
    Screen::setResolution(800, 600);
  }
  ~HeadlessPlatformTest() override { Screen::reset(); }
  AppOptions options;
};

TEST_F(HeadlessPlatformTest, PresentBuildsTheFrameOnTheNullDevice) {
  auto platform = createHeadlessPlatform(options);
  ASSERT_TRUE(platform);
  RenderContext* context = currentRenderContext();
  ASSERT_TRUE(context);
  EXPECT_STREQ(context->device().name(), "null");
  {
    World world;
    world.createObject("MainCamera").addComponent<Camera>();
    Camera& scope = world.createObject("Scope").addComponent<Camera>();
    scope.targetTexture(RenderAssets::renderTexture("HeadlessView", 320, 200));
    EXPECT_TRUE(platform->pumpEvents());
    world.step(1.0 / 60.0);
    platform->present(world);
    EXPECT_EQ(context->stats().passes, 2);
    EXPECT_EQ(context->frame().screenWidth, 800);
    EXPECT_EQ(context->frame().screenHeight, 600);
    EXPECT_EQ(scope.targetTexture()->width(), 320);

    LogCapture log;
    EXPECT_FALSE(platform->screenshot(::testing::TempDir() + "/headless.png"));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.containsError("headless"));
  }
  platform.reset();
  EXPECT_EQ(currentRenderContext(), nullptr);
}

TEST_F(HeadlessPlatformTest, ComponentsAndTheUiShareThePlatformsLibraries) {
  auto platform = createHeadlessPlatform(options);
  RenderContext* context = currentRenderContext();
  ASSERT_TRUE(context);
  auto shared = RenderAssets::material("Default-Unlit");
  EXPECT_EQ(shared, context->materials().find("Default-Unlit"));
  EXPECT_EQ(UiAssets::material("Default-Unlit"), shared);
  platform.reset();
  // Gone with the platform: names resolve through fresh libraries again.
  EXPECT_NE(RenderAssets::material("Default-Unlit"), shared);
  RenderAssets::reset();
  UiAssets::reset();
}

}  // namespace
}  // namespace eng
