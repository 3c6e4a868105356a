/*
 * Steps an engine world at a fixed tick through the start-up and loading scenes, then checks the
 * active scene, the log, the screen settings and the preference store. Screen, wall clock and
 * preferences are reached through static or singleton calls, so the fixture gives them a known
 * state before each test and releases them afterwards, while each test gets a World of its own.
 * Scenes come from the loader installed once per suite or from small builders registered by name.
 * A change of scene takes several frames, so tests step until the wanted name is active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/advertising_script.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/device/wall_clock.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/slider.h"
#include "profile/save_keys.h"
#include "profile/time_manager.h"
#include "ui/flow/init_controller.h"
#include "ui/flow/load_scene_controller.h"

namespace {

using namespace farshot;
constexpr double kFrame = 1.0 / 60;

// Landscape is limited to 1920 wide and portrait to 1080 wide, and the height shrinks by the same
// factor. nullopt means the size is left as it is. For 1440x2560 the height is 2560 * 1080 / 1440
// = 1920.
TEST(InitControllerTest, ResolutionIsCappedByOrientation) {
  struct Case {
    int width, height;
    std::optional<std::pair<int, int>> expected;
  } cases[] = {
      {2560, 1440, std::pair{1920, 1080}},
      {2000, 1333, std::pair{1920, 1279}},  // 1279.68: the fraction is dropped
      {1920, 1080, std::nullopt},
      {1280, 720, std::nullopt},
      {1080, 1920, std::nullopt},  // portrait at most 1080 wide keeps its size
      {1440, 2560, std::pair{1080, 1920}},
      {1000, 1000, std::nullopt},  // square counts as portrait: 1080
      {1200, 1200, std::pair{1080, 1080}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InitController::cappedResolution(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

class StartupFlow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { eng::installSceneFileLoader(); }
  void SetUp() override {
    eng::PrefsStore::instance().open(":memory:");
    eng::PrefsStore::instance().deleteAll();
    // With the clock held here, the stored last-open time can be compared as an exact string,
    // month first: 03/10/2025 08:00:00.
    eng::WallClock::setManual(eng::DateTime{2025, 3, 10, 8, 0, 0});
    eng::Screen::reset();
    // A builder returns true when the scene was built; on failure it returns false and puts the
    // reason in the string.
    eng::SceneRegistry::add("FlowTarget", [](eng::Scene& s, std::string&) {
      s.createObject("Marker");
      return true;
    });
  }
  void TearDown() override {
    eng::Screen::reset();
    eng::WallClock::reset();
    eng::PrefsStore::instance().close();
  }

  // Steps until the active scene is `name`; the frames it took, or -1.
  int runUntil(const std::string& name, int maxFrames = 200) {
    // Steps before it looks, so the smallest result is 1 and a check for more than 0 means the
    // scene was reached.
    for (int f = 1; f <= maxFrames; ++f) {
      world.step(kFrame);
      if (world.activeScene().name() == name) return f;
    }
    return -1;
  }

  eng::World world;
};

TEST_F(StartupFlow, StartUpGoesThroughTheLoadingSceneToTheMenu) {
  eng::Screen::setResolution(2560, 1440);
  ASSERT_TRUE(world.loadSceneNow("Init"));
  world.step(kFrame);
  EXPECT_EQ(world.activeScene().name(), "Load");
  EXPECT_TRUE(eng::Screen::neverSleep());
  EXPECT_EQ(eng::Screen::targetFrameRate(), 60);
  EXPECT_EQ(eng::Screen::width(), 1920);
  EXPECT_EQ(eng::Screen::height(), 1080);
  EXPECT_TRUE(eng::Screen::fullScreen());
  EXPECT_TRUE(TimeManager::loaded());
  EXPECT_EQ(eng::PrefsStore::instance().getString(save_keys::kLastOpenAppTime), "03/10/2025 08:00:00");

  eng::LogCapture cap;
  // 0.7 s is 42 frames at 60 per second, and the two extra frames make 44. The bounds leave two
  // frames of slack on either side.
  const int frames = runUntil("Level");
  // 0.7 s of waiting, a frame to build the scene and one to switch.
  EXPECT_GE(frames, 42);
  EXPECT_LE(frames, 46);
  EXPECT_TRUE(cap.containsInfo("Game_Start"));  // on creation
  world.step(kFrame);                           // the banner waits for the first frame
  EXPECT_TRUE(cap.containsInfo("banner at the top centre"));
  // These have to outlive both scene changes, so they are looked up in the persistent scene and
  // not in the active one.
  for (const char* kept : {"PlayerDataManger", "TimeManger", "GameSettingController", "AdvertisingScript"})
    EXPECT_NE(world.persistentScene().find(kept), nullptr) << kept;
  EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
}

TEST_F(StartupFlow, LoadingSceneUndoesAPauseAndKeepsTheBarMoving) {
  std::vector<float> bar;
  // Samples the bar once per frame, after the updates, and only while the loading scene is active.
  // The last entry is therefore the value just before the switch.
  world.addPhaseHook(eng::FramePhase::AfterUpdate, [&] {
    if (world.activeScene().name() != "Load") return;
    if (auto* s = world.findComponent<eng::Slider>()) bar.push_back(s->value());
  });
  // A paused game must not stall the loading screen: a wait counted in scaled time would never end
  // at scale 0.
  eng::Time::timeScale(0);
  LoadSceneController::LoadScene("FlowTarget");
  EXPECT_EQ(LoadSceneController::loadSceneName, "FlowTarget");
  EXPECT_GT(runUntil("FlowTarget"), 0);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);

  ASSERT_GE(bar.size(), 40u);
  // Creeps by half a bar per second while the load has not reported, then jumps to 0.9.
  EXPECT_NEAR(bar[1] - bar[0], 0.5 * kFrame, 1e-4);
  // Sample i has crept i + 1 times, so the one before the jump has crept size - 1 times. With 42
  // samples that is 41 * 0.5 / 60, about 0.34.
  EXPECT_NEAR(bar[bar.size() - 2], 0.5 * kFrame * static_cast<double>(bar.size() - 1), 0.01);
  EXPECT_FLOAT_EQ(bar.back(), 0.9f);
}

TEST_F(StartupFlow, AFailedLoadGoesBackToTheSceneThatAsked) {
  eng::SceneRegistry::add("FlowOrigin", [](eng::Scene& s, std::string&) {
    s.createObject("Origin");
    return true;
  });
  eng::SceneRegistry::add("FlowBroken", [](eng::Scene&, std::string& error) {
    error = "broken on purpose";
    return false;
  });
  ASSERT_TRUE(world.loadSceneNow("FlowOrigin"));
  // Starts after the origin has loaded, so the single error counted below can only come from the
  // failed load and the way back.
  eng::LogCapture cap;
  LoadSceneController::LoadScene("FlowBroken");
  EXPECT_GT(runUntil("FlowOrigin"), 0) << "left on the loading screen";
  // The engine's line says why; nothing else is an error.
  ASSERT_EQ(cap.errors().size(), 1u);
  EXPECT_NE(cap.errors().front().find("FlowBroken"), std::string::npos);
  EXPECT_TRUE(cap.containsInfo("back to 'FlowOrigin'"));
  // The way back is direct: the origin is not asked to load again through the loading screen.
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  EXPECT_EQ(world.activeScene().name(), "FlowOrigin");
}

TEST_F(StartupFlow, TheBarStopsAtItsMaximum) {
  auto& object = world.createObject("Loading");
  auto& slider = object.createChild("Bar").addComponent<eng::Slider>();
  auto& controller = object.addComponent<LoadSceneController>();
  controller.slider = &slider;
  // The controller gets its first frame before the bar is set, so nothing it does on starting can
  // overwrite the 0.99.
  world.step(kFrame);
  slider.value(0.99f);
  // Ten frames would add about 0.083 and take the bar to 1.07 if it were not held at 1.
  for (int i = 0; i < 10; ++i) world.step(kFrame);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

// The first instance must stay the registered one: if the copy took over, code holding the earlier
// pointer would be talking to a different object.
TEST_F(StartupFlow, AdvertisingLayerStartsOnceAndSurvivesLoads) {
  ASSERT_TRUE(world.loadSceneNow("Init"));
  AdvertisingScript* first = AdvertisingScript::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->sceneObject().persistent());
  // The start-up scene again (a second copy of the layer): the copy removes itself.
  ASSERT_TRUE(world.loadSceneNow("Init"));
  world.step(kFrame);
  EXPECT_EQ(AdvertisingScript::Instance(), first);
  EXPECT_EQ(world.activeScene().find("AdvertisingScript"), nullptr);
}

}  // namespace
