/*
 * Drives GameSceneManager's menu methods over seven plain scene objects and checks which of them
 * end up active. The fixture wires the objects to the manager by position in one array, so
 * setting, reading and expecting states all share one index order. The panels are forced to a
 * common state before a method runs, which tells the panels it switches from those it leaves
 * alone. Two further tests cover absent panels and the start event logged through
 * GameStartManager.
 */
#include "ui/menus/game_scene_manager.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "ui/flow/game_start_manager.h"

namespace {

using namespace farshot;

class MenuPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = &world.createObject("GameSceneManager").addComponent<GameSceneManager>();
    auto& canvas = world.createObject("Canvas");
    for (std::size_t i = 0; i < panels.size(); ++i) panels[i] = &canvas.createChild(kNames[i]);
    // These indices must follow the order of kNames and of the expected arrays; a swapped pair
    // would make a correct method fail its case.
    manager->LvlSlctnPopup = panels[0];
    manager->shopPopup = panels[1];
    manager->menuPopup = panels[2];
    manager->LevelSelection = panels[3];
    manager->weaponSelection = panels[4];
    manager->StorePanel = panels[5];
    manager->MenuPanel = panels[6];
  }
  void setAll(bool on) {
    for (auto* p : panels) p->setActive(on);
  }
  std::array<bool, 7> shown() const {
    std::array<bool, 7> out{};
    for (std::size_t i = 0; i < panels.size(); ++i) out[i] = panels[i]->activeSelf();
    return out;
  }

  static constexpr std::array<const char*, 7> kNames = {"LvlSlctnPopup",  "shopPopup",       "menuPopup",
                                                        "LevelSelection", "weaponSelection", "StorePanel",
                                                        "MenuPanel"};
  eng::World world;
  GameSceneManager* manager = nullptr;
  std::array<eng::SceneObject*, 7> panels{};
};

TEST_F(MenuPanels, EachMenuShowsAndHidesItsPanels) {
  using Op = void (GameSceneManager::*)();
  // Order: LvlSlctnPopup, shopPopup, menuPopup, LevelSelection, weaponSelection, StorePanel, MenuPanel.
  struct Case {
    const char* name;
    Op op;
    bool from;
    std::array<bool, 7> expected;
  } cases[] = {
      {"MainMenu from hidden", &GameSceneManager::MainMenu, false, {0, 0, 1, 0, 0, 0, 0}},
      {"MainMenu from shown", &GameSceneManager::MainMenu, true, {1, 1, 1, 0, 0, 1, 1}},
      {"LevelMenu from hidden", &GameSceneManager::LevelMenu, false, {1, 0, 0, 1, 0, 0, 0}},
      {"LevelMenu from shown", &GameSceneManager::LevelMenu, true, {1, 1, 0, 1, 0, 1, 1}},
      {"Shop from hidden", &GameSceneManager::Shop, false, {0, 1, 0, 1, 1, 0, 0}},
      {"StoreMenu from hidden", &GameSceneManager::StoreMenu, false, {0, 0, 0, 0, 0, 1, 0}},
  };
  GameSceneManager& m = *manager;
  for (const Case& c : cases) {
    // The cases share one manager, so the previous result is overwritten here. MainMenu raises
    // only index 2 from hidden and clears only indices 3 and 4 from shown; together the two runs
    // prove that the other four panels are left alone.
    setAll(c.from);
    (m.*c.op)();
    EXPECT_EQ(shown(), c.expected) << c.name;
  }
}

TEST_F(MenuPanels, MissingPanelsAndNoAdvertisingLayerAreSkipped) {
  manager->menuPopup = nullptr;
  world.destroyNow(*panels[3]);  // LevelSelection gone: its handle reads absent
  // Capture starts after the panels are removed, so only errors logged during the four calls
  // count.
  eng::LogCapture cap;
  manager->MainMenu();
  manager->LevelMenu();
  manager->Shop();
  manager->StoreMenu();
  EXPECT_TRUE(cap.errors().empty());
}

TEST(GameStartManagerTest, LogsTheStartEventOnEveryEntry) {
  eng::World world;
  eng::LogCapture cap;
  world.createObject("GameStartManager").addComponent<GameStartManager>();
  world.createObject("Again").addComponent<GameStartManager>();
  int starts = 0;
  // Adds 1 per matching line; both entries must log a count of 1, not a running total.
  for (const auto& line : cap.infos()) starts += line.find("Game_Start Count=1") != std::string::npos;
  EXPECT_EQ(starts, 2);
}

}  // namespace
