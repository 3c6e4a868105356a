#pragma once
// The arsenal screen from content/ (templates UI/Arsenal and the Items/ catalogue) in a fresh
// world with a tip banner beside it, on a store file that can be closed and reopened to
// play a restart of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "match/game_controller.h"
#include "profile/player_data_manager.h"
#include "ui/arsenal/ui_arsenal_manager_ui.h"
#include "ui/menus/ui_tips_ui.h"

namespace farshot::testing {

class ArsenalTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.05;

  static void SetUpTestSuite() { eng::installSceneFileLoader(); }
  void SetUp() override {
    prefsPath_ = std::filesystem::temp_directory_path() /
                 ("farshot_arsenal_" + std::to_string(::getpid()) + ".sqlite3");
    removeStore();
    ASSERT_TRUE(eng::PrefsStore::instance().open(prefsPath_.string()));
    eng::Screen::reset();
    clearSlots();
  }
  void TearDown() override {
    world_.reset();
    clearSlots();
    eng::Screen::reset();
    eng::PrefsStore::instance().close();
    removeStore();
  }

  static void clearSlots() {
    GameController::gunPrefab = nullptr;
    GameController::redDotPrefab = nullptr;
    GameController::bulletPrefab = nullptr;
  }
  void removeStore() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefsPath_.string() + suffix, ec);
  }
  // The game ends and starts again on the same store; the class-wide slots start empty.
  void restart() {
    world_.reset();
    clearSlots();
    eng::PrefsStore::instance().close();
    ASSERT_TRUE(eng::PrefsStore::instance().open(prefsPath_.string()));
  }

  // A fresh menu world holding the banner and the arsenal, after its first frame.
  void openArsenal() {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::SceneObject& tips = world_->createObject("Tips");
    eng::SceneObject& label = world_->createObject("Text", &tips.transform());
    label.addComponent<eng::Text>().text("Not enough gold!");
    tips.addComponent<UI_TipsUI>().text = label.getComponent<eng::Text>();
    const eng::SceneObject* screen = eng::loadTemplate("UI/Arsenal");
    ASSERT_NE(screen, nullptr);
    world_->instantiate(*screen);
    world_->step(kFrame);
    ASSERT_NE(arsenal(), nullptr);
  }
  void frame() { world_->step(kFrame); }

  UI_ArsenalManagerUI* arsenal() { return UI_ArsenalManagerUI::instance(); }
  eng::SceneObject* find(const std::string& path) { return world_->find(path); }
  std::string text(const std::string& path) {
    return find("/Arsenal/" + path)->getComponent<eng::Text>()->text();
  }
  bool shown(const std::string& path) { return find("/Arsenal/" + path)->activeSelf(); }
  UI_Arsenal_ItemUI& entry(int i) { return *arsenal()->itemUIList.at(i).get(); }
  std::string status(int i) { return entry(i).statusText->text(); }
  bool tipsShown() { return find("/Tips")->activeSelf(); }
  // Clicks list entry i of the current page (as its button would).
  void pick(int i) { arsenal()->ItemUI_OnClick(&entry(i).sceneObject()); }
  int storedInt(std::string_view key, int def = -1) { return eng::PrefsStore::instance().getInt(key, def); }

  std::filesystem::path prefsPath_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace farshot::testing
