/*
 * Logs analytics events and reads back the file they land in, one JSON object per line beside the
 * open preferences database. The fixture gives each test its own temporary directory and a fixed
 * wall clock, and closes the store before deleting that directory. Without a store on disk there
 * is no path, and so no file.
 */
#include "engine/device/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/wall_clock.h"
#include "engine/store/prefs_store.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so it needs a writable string, and dir may be
    // taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "farshot-analytics-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    eng::WallClock::setManual(eng::DateTime{2025, 3, 10, 8, 0, 5});
  }
  void TearDown() override {
    eng::PrefsStore::instance().close();
    eng::WallClock::reset();
    std::error_code ec;
    // The error_code overload reports a failure without throwing out of the teardown.
    fs::remove_all(dir, ec);
  }
  std::vector<std::string> lines() const {
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  fs::path dir;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineBesideThePreferences) {
  ASSERT_TRUE(eng::PrefsStore::instance().open((dir / "prefs.sqlite3").string()));
  eng::LogCapture cap;
  eng::Analytics::logEvent("Game_Start", "Count", 1);
  // An unescaped newline in the name would split this event in two and make the line count 3.
  eng::Analytics::logEvent("Odd \"name\"\n", "Count", -3);
  const auto got = lines();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], R"({"event":"Game_Start","param":"Count","value":1,"time":"03/10/2025 08:00:05"})");
  const auto second = nlohmann::json::parse(got[1]);
  EXPECT_EQ(second["event"], "Odd \"name\"\n");
  EXPECT_EQ(second["value"], -3);
  EXPECT_TRUE(cap.containsInfo("Game_Start"));
  EXPECT_TRUE(cap.errors().empty());
}

TEST_F(AnalyticsTest, NoFileWithoutAStoreOnDiskAndOneLineWhenTheFileCannotBeWritten) {
  eng::PrefsStore::instance().open(":memory:");
  EXPECT_EQ(eng::Analytics::filePath(), "");
  eng::Analytics::logEvent("Game_Start", "Count", 1);
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));

  ASSERT_TRUE(eng::PrefsStore::instance().open((dir / "prefs.sqlite3").string()));
  // A directory cannot be opened as a file for writing, whatever the user's permissions.
  fs::create_directory(dir / "analytics.jsonl");  // something in the way
  eng::LogCapture cap;
  eng::Analytics::logEvent("Game_Start", "Count", 1);
  EXPECT_EQ(cap.errors().size(), 1u);
  EXPECT_TRUE(cap.containsError("analytics.jsonl"));
}

}  // namespace
