#pragma once
// The menu scene from content/ ("Level") loaded into a fresh world with an empty store;
// progress is seeded before the load, and the screens are reached through their singletons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/prefs_store.h"
#include "match/game_controller.h"
#include "profile/save_keys.h"
#include "ui/menus/ui_button_tab_group.h"

namespace farshot::testing {

class MenuSceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.05;
  static constexpr const char* kCatalogue = "TargetLevels";

  static void SetUpTestSuite() { eng::installSceneFileLoader(); }
  void SetUp() override {
    eng::PrefsStore::instance().open(":memory:");
    eng::PrefsStore::instance().deleteAll();
    eng::Screen::reset();
    UI_ButtonTabGroup::m_currentButtonID = UI_ButtonTab::UIType::Battle;
    GameController::gameLevelPrefab = nullptr;
  }
  void TearDown() override {
    world_.reset();
    GameController::gameLevelPrefab = nullptr;
    UI_ButtonTabGroup::m_currentButtonID = UI_ButtonTab::UIType::Battle;
    eng::Screen::reset();
    eng::PrefsStore::instance().close();
  }

  void unlock(int group, int level) {
    eng::PrefsStore::instance().setString(save_keys::levelUnlock(kCatalogue, group, level), save_keys::kTrue);
  }
  void stars(int group, int level, int count) {
    eng::PrefsStore::instance().setInt(save_keys::levelStarCount(kCatalogue, group, level), count);
  }

  // Loads the menu and runs its first frame (the screens' first-active steps).
  // One current world at a time: the old one ends before the next begins.
  void openMenu() {
    world_.reset();
    GameController::gameLevelPrefab = nullptr;
    world_ = std::make_unique<eng::World>();
    ASSERT_TRUE(world_->loadSceneNow("Level"));
    world_->step(kFrame);
  }
  // Runs frames until a screen or tab that just came has finished moving in (0.25 s).
  void settle() {
    for (int i = 0; i < 6; ++i) world_->step(kFrame);
  }
  eng::World& world() { return *world_; }
  eng::SceneObject* find(const std::string& path) { return world_->find(path); }

  std::unique_ptr<eng::World> world_;
};

}  // namespace farshot::testing
