// A file that is no preferences store is moved aside untouched and the game starts fresh;
// a place where no file can be kept gives a store in memory. Nothing is ever deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/store/store_test_files.h"

namespace {

using eng::PrefsStore;
using store_test::asideFiles;
using store_test::readBytes;
using store_test::writeBytes;

std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// A real store whose first table page was overwritten: header intact, content broken.
std::string damagedStore(const store_test::TempDir& dir) {
  const std::string source = dir.file("healthy.sqlite3");
  {
    PrefsStore s;
    s.open(source);
    for (int i = 0; i < 300; ++i) s.setString("Key" + std::to_string(i), std::string(40, 'v'));
    s.close();
  }
  std::string bytes = readBytes(source);
  for (std::size_t i = 4096; i < 4096 + 512 && i < bytes.size(); ++i) bytes[i] = '\xff';
  return bytes;
}

struct BadFile {
  const char* name;
  std::function<std::string(const store_test::TempDir&)> bytes;
};

class PrefsRecovery : public ::testing::TestWithParam<BadFile> {
 protected:
  store_test::TempDir dir_;
  std::string path_ = dir_.file("farshot/prefs.sqlite3");
};

TEST_P(PrefsRecovery, MovesTheFileAsideAndStartsFresh) {
  store_test::fs::create_directories(store_test::fs::path(path_).parent_path());
  const std::string original = GetParam().bytes(dir_);
  writeBytes(path_, original);

  eng::LogCapture log;
  PrefsStore store;
  EXPECT_TRUE(store.open(path_));
  EXPECT_TRUE(store.persistent());

  const auto aside = asideFiles(path_);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), original) << "the moved file keeps every byte";
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(path_), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[0].find(aside[0]), std::string::npos) << log.errors()[0];

  // The fresh store works and is itself healthy on the next start.
  EXPECT_FALSE(store.hasKey("PlayerGold"));
  store.setInt("PlayerGold", 10);
  store.close();
  log.clear();
  ASSERT_TRUE(store.open(path_));
  EXPECT_EQ(store.getInt("PlayerGold"), 10);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(asideFiles(path_).size(), 1u);
}

std::string fixtureBytes(const char* name) { return readBytes(store_test::fixture(name)); }

INSTANTIATE_TEST_SUITE_P(
    BadFiles, PrefsRecovery,
    ::testing::Values(
        BadFile{"RandomBytes", [](const auto&) { return randomBytes(8192, 1); }},
        BadFile{"ShortText", [](const auto&) { return std::string("not a database\n"); }},
        BadFile{"HeaderThenGarbage",
                [](const auto&) { return std::string("SQLite format 3\0", 16) + randomBytes(4080, 2); }},
        BadFile{"DamagedPages", [](const auto& dir) { return damagedStore(dir); }},
        BadFile{"PrefsTableWithOtherColumns",
                [](const auto&) { return fixtureBytes("prefs_other_columns.sqlite3"); }},
        BadFile{"OtherTablesOnly", [](const auto&) { return fixtureBytes("other_tables.sqlite3"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsRecoveryFiles, AnEmptyFileIsAFreshStoreNotAFault) {
  // What a crash right after the file was created leaves behind.
  store_test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  writeBytes(path, "");
  eng::LogCapture log;
  PrefsStore store;
  EXPECT_TRUE(store.open(path));
  EXPECT_TRUE(asideFiles(path).empty());
  EXPECT_TRUE(log.errors().empty());
  store.setInt("k", 1);
  EXPECT_EQ(store.getInt("k"), 1);
}

TEST(PrefsRecoveryFiles, EachBadFileGetsItsOwnNameAndItsCompanionsGoWithIt) {
  store_test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  // Two bad files within the same second must not land on the same name.
  eng::LogCapture log;
  for (unsigned round = 0; round < 2; ++round) {
    writeBytes(path, randomBytes(4096, 10 + round));
    writeBytes(path + "-wal", "stale wal " + std::to_string(round));
    PrefsStore store;
    EXPECT_TRUE(store.open(path));
  }
  const auto aside = asideFiles(path);
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> wals = {readBytes(aside[0] + "-wal"), readBytes(aside[1] + "-wal")};
  std::sort(wals.begin(), wals.end());
  EXPECT_EQ(wals[0], "stale wal 0");
  EXPECT_EQ(wals[1], "stale wal 1");
  std::vector<std::string> mains = {readBytes(aside[0]), readBytes(aside[1])};
  EXPECT_TRUE((mains[0] == randomBytes(4096, 10) && mains[1] == randomBytes(4096, 11)) ||
              (mains[0] == randomBytes(4096, 11) && mains[1] == randomBytes(4096, 10)));
}

TEST(PrefsRecoveryFiles, NoPlaceForAFileGivesAStoreInMemory) {
  store_test::TempDir dir;
  struct Case {
    const char* name;
    std::string path;
    std::function<void()> prepare;
    std::function<void()> untouched;  // what must still be there afterwards
  };
  const std::string blocker = dir.file("blocker");
  const std::string folder = dir.file("folder.sqlite3");
  const Case cases[] = {
      {"parent is a file", blocker + "/prefs.sqlite3", [&] { writeBytes(blocker, "mine"); },
       [&] { EXPECT_EQ(readBytes(blocker), "mine"); }},
      // Never rename a folder someone passed by mistake.
      {"path is a folder", folder,
       [&] {
         store_test::fs::create_directories(folder);
         writeBytes(folder + "/keep.txt", "keep");
       },
       [&] { EXPECT_EQ(readBytes(folder + "/keep.txt"), "keep"); }},
  };
  // A folder where SQLite keeps its journal or shared memory: every write would fail while the
  // store still said it saved, or a healthy store would be moved aside. Both stay as they are,
  // and the store is whole again once the folder is gone.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const char* sideName : {"-shm", "-wal"}) {
    const std::string side = sideName;
    const std::string path = dir.file("healthy" + side + ".sqlite3");
    all.push_back({sideName, path,
                   [path, side] {
                     {
                       PrefsStore s;
                       ASSERT_TRUE(s.open(path));
                       s.setInt("PlayerGold", 900);
                     }
                     store_test::fs::create_directories(path + side + "/inside");
                   },
                   [path, side] {
                     EXPECT_TRUE(store_test::fs::is_directory(path + side + "/inside"));
                     store_test::fs::remove_all(path + side);
                     PrefsStore again;
                     EXPECT_TRUE(again.open(path));
                     EXPECT_EQ(again.getInt("PlayerGold"), 900);
                   }});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    c.prepare();
    eng::LogCapture log;
    PrefsStore store;
    EXPECT_FALSE(store.open(c.path));
    EXPECT_TRUE(store.isOpen());
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(c.path), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("memory"), std::string::npos) << log.errors()[0];
    // The game runs on: values hold for this run.
    store.setInt("PlayerGold", 5);
    EXPECT_EQ(store.getInt("PlayerGold"), 5);
    store.checkpoint();
    c.untouched();
    EXPECT_TRUE(asideFiles(c.path).empty());
  }
}

}  // namespace
