/*
 * Checks how window size, full screen and render quality are read from the store, applied and
 * stepped through. The first two tests cover pure functions: parsing a size and choosing the next
 * one. The other two use the fixture's store together with the engine's screen and quality state.
 * That state is shared by the whole process, so the tests set it back when they finish.
 */
#include "profile/display_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "profile/profile_fixture.h"
#include "profile/save_keys.h"

namespace {

using namespace farshot;
using Display = profile_test::ProfileFixture;

// The smallest size, 320x240, is accepted and a width of 319 is not. The separator must be a small
// x, and nothing may stand before, after or between the two numbers.
TEST(DisplaySizes, ParseOnlyWholeSizesInRange) {
  struct Case {
    const char* text;
    std::optional<WindowSize> want;
  } cases[] = {
      {"1600x900", WindowSize{1600, 900}}, {"320x240", WindowSize{320, 240}}, {"1600X900", std::nullopt},
      {"1600x", std::nullopt},            {"x900", std::nullopt},            {"1600x900x2", std::nullopt},
      {" 1600x900", std::nullopt},        {"-1600x900", std::nullopt},       {"319x240", std::nullopt},
      {"20000x900", std::nullopt},        {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplaySettings::parseSize(c.text), c.want) << c.text;
}

TEST(DisplaySizes, NextStepsThroughThePresetsAndPlacesAnOwnSize) {
  const auto& p = DisplaySettings::kWindowSizes;
  // The modulo makes the step after the last preset return to the first.
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(DisplaySettings::nextWindowSize(p[i]), p[(i + 1) % p.size()]);
  // Sizes that a player dragged to still lead to a preset: 1300x800 goes on to 1600x900, while
  // 800x600 goes to the first.
  EXPECT_EQ(DisplaySettings::nextWindowSize({1300, 800}), (WindowSize{1600, 900}));
  EXPECT_EQ(DisplaySettings::nextWindowSize({800, 600}), p.front());
  EXPECT_EQ(DisplaySettings::nextWindowSize({2560, 1440}), p.front());
}

TEST_F(Display, StartUpCarriesOutTheStoredChoicesAndSkipsWhatIsBroken) {
  struct Case {
    const char* size;  // stored window size, "" none
    int full;
    bool sizeGiven;
    WindowSize screen;
    bool fullscreen;
    int errors;
  } cases[] = {
      {"1600x900", 0, false, {1600, 900}, false, 0},
      {"1600x900", 0, true, {1280, 720}, false, 0},  // --size wins
      {"1600x900", 1, false, {1280, 720}, true, 0},  // full screen: the size waits
      {"big", 0, false, {1280, 720}, false, 1},
      {"", 0, false, {1280, 720}, false, 0},
  };
  for (const Case& c : cases) {
    store().deleteAll();
    // Without this a row would inherit the window of the row before it. The rows that apply no
    // size expect 1280x720.
    eng::Screen::reset();
    // Empty text leaves the key absent, which is no error, whereas the unreadable "big" is
    // reported once.
    if (c.size[0]) store().setString(save_keys::kWindowSize, c.size);
    store().setInt(save_keys::kFullscreen, c.full);
    eng::LogCapture cap;
    DisplaySettings::applyStored(c.sizeGiven);
    EXPECT_EQ((WindowSize{eng::Screen::width(), eng::Screen::height()}), c.screen) << c.size;
    EXPECT_EQ(eng::Screen::fullScreen(), c.fullscreen) << c.size;
    EXPECT_EQ(static_cast<int>(cap.errors().size()), c.errors) << c.size;
  }
  eng::Screen::reset();
}

TEST_F(Display, QualityIsStoredUnderTheRenderersKeyAndShownAsStored) {
  // The level in force and the stored one differ on purpose, to show that quality() answers with
  // the stored one.
  eng::RenderQuality::level(eng::QualityLevel::Low);  // as --quality Low would
  store().setString(eng::RenderQuality::kStoreKey, "High");
  EXPECT_EQ(DisplaySettings::quality(), eng::QualityLevel::High);
  // High is followed by Low, and the setter changes both the store and the renderer.
  DisplaySettings::quality(DisplaySettings::nextQuality(DisplaySettings::quality()));
  EXPECT_EQ(store().getString(eng::RenderQuality::kStoreKey, ""), "Low");
  EXPECT_EQ(eng::RenderQuality::level(), eng::QualityLevel::Low);
  store().setString(eng::RenderQuality::kStoreKey, "Ultra");
  EXPECT_EQ(DisplaySettings::quality(), eng::QualityLevel::Low);  // not a level: the one in force
  eng::RenderQuality::useDefault();
}

}  // namespace
