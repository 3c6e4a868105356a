/*
 * Checks that the control scheme is loaded from the store, falls back to Touch when the value is
 * unknown, and is saved as soon as it changes. The controller is reached through inter(), which
 * creates it on a persistent object and loads it.
 */
#include "profile/game_setting_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "profile/profile_fixture.h"
#include "profile/save_keys.h"

namespace {

using namespace farshot;
using Settings = profile_test::ProfileFixture;

TEST_F(Settings, ReadsTheStoredSchemeAndWritesAChangeAtOnce) {
  struct Case {
    bool present;
    int stored;
    GameOperatingType expected;
    int errors;
  } cases[] = {
      {false, 0, GameOperatingType::Touch, 0},
      {true, 0, GameOperatingType::Touch, 0},
      {true, 1, GameOperatingType::Button, 0},
      {true, 7, GameOperatingType::Touch, 1},  // no such scheme
  };
  // Init reads the store again for each row. The row with 7 follows one that ended on Button, so
  // Touch there is a real fallback and not a leftover.
  for (const Case& c : cases) {
    store().deleteAll();
    if (c.present) store().setInt(save_keys::kGameOperatingType, c.stored);
    eng::LogCapture cap;
    GameSettingController& s = GameSettingController::inter();
    s.Init();
    EXPECT_EQ(s.gameOperatingType(), c.expected) << c.stored;
    EXPECT_EQ(static_cast<int>(cap.errors().size()), c.errors) << c.stored;
  }
  GameSettingController& s = GameSettingController::inter();
  EXPECT_EQ(s.sceneObject().name(), "GameSettingController");
  EXPECT_TRUE(s.sceneObject().persistent());
  s.gameOperatingType(GameOperatingType::Button);
  // The default of -1 would show a key that was never written.
  EXPECT_EQ(store().getInt(save_keys::kGameOperatingType, -1), 1);
}

TEST_F(Settings, InterInitialisesOnCreation) {
  store().setInt(save_keys::kGameOperatingType, 1);
  EXPECT_EQ(GameSettingController::inter().gameOperatingType(), GameOperatingType::Button);
}

}  // namespace
