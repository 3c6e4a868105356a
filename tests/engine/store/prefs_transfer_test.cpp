// Moving a store to a file and back: the round trip keeps every kind, a bad file changes
// nothing (and keeps nothing aside), a good one keeps the store it replaces beside it.
#include "engine/store/prefs_transfer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/app_identity.h"

#include "engine/store/prefs_store.h"
#include "store_test_files.h"

namespace eng {
namespace {

using store_test::TempDir;
using store_test::writeBytes;
namespace fs = std::filesystem;

// Looks only at the top level of the folder and matches the text anywhere in the file name. The
// order is whatever the directory iterator gives, so callers should not rely on it; no match gives
// an empty list.
std::vector<std::string> besides(const TempDir& dir, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().string());
  return out;
}

// The folder is declared before the store, so the store is destroyed, and its file let go, before
// the folder goes away.
class PrefsTransfer : public ::testing::Test {
 protected:
  // Four entries covering the int, float and text kinds. The empty string is there because a key
  // with empty text must survive as an entry and not vanish as if it were unset.
  void SetUp() override {
    ASSERT_TRUE(store.open(dir.file("p.sqlite3")));
    store.setInt("PlayerGold", 1800);
    store.setFloat("Desktop_AimSensitivity", 0.5f);
    store.setString("Language", "ChineseSimplified");
    store.setString("Empty", "");
  }
  TempDir dir;
  PrefsStore store;
};

TEST_F(PrefsTransfer, RoundTripKeepsEveryKindAndKeepsTheReplacedStoreAside) {
  const std::string file = dir.file("progress.json");
  std::string error, aside;
  ASSERT_TRUE(prefs_transfer::exportTo(store, file, error)) << error;
  const auto exported = store.entries();
  ASSERT_EQ(exported.size(), 4u);

  // Makes the store differ from the export in three ways: keys are missing, PlayerGold is 5
  // instead of 1800, and Fresh is new. An import that merged instead of replacing would leave
  // Fresh behind.
  store.deleteAll();
  store.setInt("PlayerGold", 5);
  store.setInt("Fresh", 1);
  ASSERT_TRUE(prefs_transfer::importFrom(store, file, aside, error)) << error;
  EXPECT_EQ(store.entries(), exported) << "exactly the exported entries, the fresh one gone";
  EXPECT_FLOAT_EQ(store.getFloat("Desktop_AimSensitivity"), 0.5f);

  ASSERT_FALSE(aside.empty());
  EXPECT_NE(aside.find("p.sqlite3.before-import-"), std::string::npos) << aside;
  // The copy kept aside opens as an ordinary store. It holds the state right before the import,
  // with 5 gold, not the exported 1800.
  PrefsStore before;
  ASSERT_TRUE(before.open(aside));
  EXPECT_EQ(before.getInt("PlayerGold"), 5) << "the store as it was before the import";
  EXPECT_EQ(before.getInt("Fresh"), 1);
}

TEST_F(PrefsTransfer, ABadFileChangesNothingAndKeepsNothingAside) {
  const std::string app = appIdentity().name;
  // A valid header in the running app's own name, so the cases built on it get past the header and
  // fail for the reason they name. The int case uses 4294967296, which is 2 to the 32nd and would
  // become 0 if it were cut to 32 bits.
  const std::string good = "\"app\": \"" + app + "\", \"format\": 1";
  struct Case {
    const char* why;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"app\": "},
      {"another program's", R"({"app": "other", "format": 1, "entries": []})"},
      {"a later format", "{\"app\": \"" + app + R"(", "format": 2, "entries": []})"},
      {"no entries", "{" + good + "}"},
      {"a key twice", "{" + good + R"(, "entries": [{"key": "A", "kind": "int", "value": 1}, {"key": "A", "kind": "int", "value": 2}]})"},
      {"an int past 32 bits", "{" + good + R"(, "entries": [{"key": "A", "kind": "int", "value": 4294967296}]})"},
      {"a float that is text", "{" + good + R"(, "entries": [{"key": "A", "kind": "float", "value": "NaN"}]})"},
      {"text that is a number", "{" + good + R"(, "entries": [{"key": "A", "kind": "text", "value": 3}]})"},
      {"an unknown kind", "{" + good + R"(, "entries": [{"key": "A", "kind": "blob", "value": 3}]})"},
      {"an empty key", "{" + good + R"(, "entries": [{"key": "", "kind": "int", "value": 3}]})"},
      // The last entry is bad: nothing of the good ones before it may land.
      {"bad at the end", "{" + good + R"(, "entries": [{"key": "PlayerGold", "kind": "int", "value": 1}, {"key": "B"}]})"},
  };
  // Taken once, ahead of the loop: each refused file is compared with the same starting state, so
  // damage from one case cannot become the next one's baseline.
  const auto before = store.entries();
  for (const Case& c : cases) {
    const std::string file = dir.file("bad.json");
    writeBytes(file, c.text);
    std::string error, aside;
    EXPECT_FALSE(prefs_transfer::importFrom(store, file, aside, error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
    EXPECT_EQ(store.entries(), before) << c.why;
  }
  std::string error, aside;
  EXPECT_FALSE(prefs_transfer::importFrom(store, dir.file("missing.json"), aside, error));
  // Checked after all the refusals, the missing file included, so a copy left by an earlier case
  // is found too.
  EXPECT_TRUE(besides(dir, "before-import").empty()) << "a refused import keeps no copy";
}

TEST_F(PrefsTransfer, ReplaceAllIsAllOrNothing) {
  const auto before = store.entries();
  PrefsStore::Entry ok{"A", PrefsStore::Kind::Int, 1, 0, ""};
  // The NaN entry comes second on purpose: if entries were written one by one without a way back,
  // A would already be in the store when B is refused.
  PrefsStore::Entry nan{"B", PrefsStore::Kind::Float, 0, std::nan(""), ""};
  std::string error;
  EXPECT_FALSE(store.replaceAll({ok, nan}, error));
  EXPECT_EQ(store.entries(), before);
  EXPECT_TRUE(store.replaceAll({ok}, error)) << error;
  // The fixture's four entries must be gone as well, since the list replaces the whole content and
  // is not added to it.
  EXPECT_EQ(store.entries(), std::vector<PrefsStore::Entry>{ok});
}

TEST(PrefsTransferMemory, AStoreInMemoryCannotBeKeptAsideSoNothingIsImported) {
  TempDir dir;
  PrefsStore store;
  // The result is not asserted, because open returns false for a store in memory even though the
  // store then works.
  store.open(":memory:");
  store.setInt("PlayerGold", 7);
  const std::string file = dir.file("progress.json");
  std::string error, aside;
  ASSERT_TRUE(prefs_transfer::exportTo(store, file, error)) << error;
  // Moves the value away from the exported 7, so an import that went through in spite of its false
  // result would be noticed.
  store.setInt("PlayerGold", 8);
  EXPECT_FALSE(prefs_transfer::importFrom(store, file, aside, error));
  EXPECT_EQ(store.getInt("PlayerGold"), 8);
}

}  // namespace
}  // namespace eng
