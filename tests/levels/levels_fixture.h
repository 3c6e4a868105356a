#pragma once
// One world and a fresh preferences file per test, and a catalogue built in code: a
// manager object named "Levels" whose groups hold levels at their true positions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/store/prefs_store.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"

namespace farshot::testing {

inline std::string tempPrefsPath(const char* prefix) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return (std::filesystem::temp_directory_path() /
          (std::string(prefix) + test->test_suite_name() + "_" + test->name() + "_" +
           std::to_string(::getpid()) + ".sqlite3"))
      .string();
}

class StoreWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = tempPrefsPath("farshot_levels_");
    removeFiles();
    ASSERT_TRUE(eng::PrefsStore::instance().open(path_));
    world_ = std::make_unique<eng::World>();
  }
  void TearDown() override {
    world_.reset();
    eng::PrefsStore::instance().close();
    removeFiles();
  }
  void removeFiles() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }
  eng::PrefsStore& store() { return eng::PrefsStore::instance(); }
  eng::World& world() { return *world_; }

  // A manager object named `name` with one group per entry of `sizes`.
  GameLevelManager& makeCatalogue(const std::string& name, const std::vector<int>& sizes) {
    GameLevelManager& m = world_->createObject(name).addComponent<GameLevelManager>();
    for (std::size_t g = 0; g < sizes.size(); ++g) {
      GameLevelGroup& group = m.AddGroup();
      group.m_ID = static_cast<int>(g);
      for (int l = 0; l < sizes[g]; ++l) {
        GameLevel& level = m.sceneObject()
                               .createChild("G" + std::to_string(g) + "L" + std::to_string(l))
                               .addComponent<GameLevel>();
        level.m_levelManager = &m;
        level.m_myGroupID = static_cast<int>(g);
        level.m_levelInGroupID = l;
        group.AddLevel(&level);
      }
    }
    return m;
  }

  std::string path_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace farshot::testing
