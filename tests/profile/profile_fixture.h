#pragma once
// A world, an empty store in memory and a wall clock that moves only when told: the
// profile's rules against a known "now".
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/device/wall_clock.h"
#include "engine/store/prefs_store.h"

namespace profile_test {

inline const eng::DateTime kNow{2025, 3, 10, 8, 0, 0};

class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    store().open(":memory:");
    store().deleteAll();
    eng::WallClock::setManual(kNow);
  }
  void TearDown() override {
    eng::WallClock::reset();
    store().close();
  }

  static eng::PrefsStore& store() { return eng::PrefsStore::instance(); }
  static std::string text(const eng::DateTime& t) { return eng::WallClock::format(t); }
  static std::string nowText() { return text(eng::WallClock::now()); }

  eng::World world;
};

}  // namespace profile_test
