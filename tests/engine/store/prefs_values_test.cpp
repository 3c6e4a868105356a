// Values in, values out: every kind round trips exactly (also across close and reopen), a
// key read as another kind answers the caller's default, and keys are matched exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/store/store_test_files.h"

namespace {

using eng::PrefsStore;
using Value = std::variant<int, float, std::string>;

// The alternative held in value decides which setter and getter the helpers use, so a row needs no
// separate kind field.
struct Entry {
  std::string key;
  Value value;
};

const std::vector<Entry>& entries() {
  // Built once and handed out by reference, so the writing loop and both reading loops walk the
  // same rows in the same order. TextWithNul passes its length, 3, because a plain C string would
  // end at the zero byte and leave just "a". NaN has no place here: it is not equal to itself, so
  // the comparison would fail even on a perfect round trip.
  static const std::vector<Entry> kEntries = {
      {"PlayerGold", 0},
      {"PlayerExp", 1},
      {"PlayerWinCount", -1},
      {"IntMax", std::numeric_limits<int>::max()},
      {"IntMin", std::numeric_limits<int>::min()},
      {"FloatTenth", 0.1f},
      {"FloatNegative", -2.5f},
      {"FloatMax", std::numeric_limits<float>::max()},
      {"FloatDenormal", std::numeric_limits<float>::denorm_min()},
      {"FloatInfinity", std::numeric_limits<float>::infinity()},
      {"TextEmpty", std::string()},
      {"AudionSetting_MusiceOff", std::string("True")},
      {"LastOpenAppTime", std::string("04/01/2024 12:00:00")},
      {"TextCjk", std::string("\xe7\x8b\x99\xe6\x93\x8a \xe3\x82\xb9\xe3\x82\xb3\xe3\x83\xbc\xe3\x83\x97")},
      {"TextWithNul", std::string("a\0b", 3)},
      {"TextLong", std::string(100000, 'x')},
      {"", 42},
      {"a'; DROP TABLE prefs; --", 7},
      {"LevelsStarCount:GroupID0LevelID0", 3},
  };
  return kEntries;
}

void write(PrefsStore& s, const Entry& e) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // With if constexpr the branches for the other kinds are discarded for each T, so setInt
        // is not compiled with a string argument.
        if constexpr (std::is_same_v<T, int>) s.setInt(e.key, v);
        if constexpr (std::is_same_v<T, float>) s.setFloat(e.key, v);
        if constexpr (std::is_same_v<T, std::string>) s.setString(e.key, v);
      },
      e.value);
}

// Asks with the kind the entry was written as. The fallbacks -12345 and "<default>" match no value
// in the table, so a lost key cannot pass for a stored one.
Value read(const PrefsStore& s, const Entry& e) {
  if (std::holds_alternative<int>(e.value)) return s.getInt(e.key, -12345);
  if (std::holds_alternative<float>(e.value)) return s.getFloat(e.key, -12345.f);
  return s.getString(e.key, "<default>");
}

// Member order matters: path_ is built from dir_, so dir_ must come first. Destruction runs the
// other way, so the store goes before its folder is deleted.
class PrefsValues : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests can take an open store for
  // granted.
  void SetUp() override { ASSERT_TRUE(store_.open(path_)); }
  store_test::TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite3");
  PrefsStore store_;
};

TEST_F(PrefsValues, EveryKindRoundTripsAndSurvivesReopen) {
  eng::LogCapture log;
  for (const Entry& e : entries()) write(store_, e);
  // All written before any is read: one key must not disturb another.
  for (const Entry& e : entries()) {
    EXPECT_TRUE(store_.hasKey(e.key)) << e.key;
    // Comparing variants checks the kind as well as the value, and floats must match exactly, with
    // no tolerance.
    EXPECT_EQ(read(store_, e), e.value) << "key \"" << e.key << "\"";
  }
  // Closed before the second object opens the same path, so what that one reads has to come from
  // the file and not from this object.
  store_.close();
  PrefsStore reopened;
  ASSERT_TRUE(reopened.open(path_));
  for (const Entry& e : entries())
    EXPECT_EQ(read(reopened, e), e.value) << "after reopen, key \"" << e.key << "\"";
  // The message after << is evaluated when the check fails, and then the list has a first element;
  // front() is not reached on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(PrefsValues, AnotherKindReadsAsTheDefault) {
  eng::LogCapture log;
  store_.setInt("AnInt", 5);
  store_.setFloat("AFloat", 2.5f);
  store_.setString("AText", "12");  // looks like a number; still text
  // Where the kind does not match, the column holds the same default the getter is given below. In
  // the AFloat row getInt must answer 7, not 2: a stored 2.5 is not converted.
  struct Case {
    const char* key;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asText;
  };
  const Case cases[] = {
      {"AnInt", 5, 1.5f, "dflt"},
      {"AFloat", 7, 2.5f, "dflt"},
      {"AText", 7, 1.5f, "12"},
      {"Missing", 7, 1.5f, "dflt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store_.getInt(c.key, 7), c.asInt.value_or(7)) << c.key;
    EXPECT_EQ(store_.getFloat(c.key, 1.5f), c.asFloat.value_or(1.5f)) << c.key;
    EXPECT_EQ(store_.getString(c.key, "dflt"), c.asText.value_or("dflt")) << c.key;
  }
  // A normal outcome, not a fault: no error line per read.
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PrefsValues, WriteReplacesKindAndValue) {
  store_.setInt("k", 5);
  store_.setString("k", "five");
  // A key holds one value of one kind. After "five" replaced 5, the int getter must give its
  // default, -1, and not the stale 5.
  EXPECT_EQ(store_.getInt("k", -1), -1);
  EXPECT_EQ(store_.getString("k"), "five");
  store_.setFloat("k", 0.5f);
  EXPECT_EQ(store_.getString("k", "gone"), "gone");
  EXPECT_EQ(store_.getFloat("k"), 0.5f);
}

TEST_F(PrefsValues, KeysAreMatchedExactly) {
  // The fourth key is 10 letters, a zero byte and an x, so it needs the explicit length 12;
  // without it the string would stop at the zero byte and equal the first key.
  const std::string keys[] = {"PlayerGold", "playergold", "PlayerGold ", std::string("PlayerGold\0x", 12),
                              "Player"};
  // All five are written before the first is read, each with its own number. If case were ignored,
  // "playergold" would overwrite "PlayerGold" and index 0 would read 2 instead of 1.
  for (int i = 0; i < 5; ++i) store_.setInt(keys[i], i + 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store_.getInt(keys[i]), i + 1) << i;
}

TEST_F(PrefsValues, EmptyViewsAreEmptyTextNotNull) {
  // A default-constructed string_view has no data pointer; it must still mean "".
  store_.setString(std::string_view(), std::string_view());
  EXPECT_TRUE(store_.hasKey(""));
  // The default differs from "", so an empty answer shows that a value was stored and not that the
  // key was missing.
  EXPECT_EQ(store_.getString("", "dflt"), "");
}

TEST_F(PrefsValues, NanIsRefusedAndTheOldValueStays) {
  store_.setFloat("Wind", 1.25f);
  // Capturing starts after the valid write, so the error naming the key comes from the refused
  // one.
  eng::LogCapture log;
  store_.setFloat("Wind", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(log.containsError("Wind"));
  EXPECT_EQ(store_.getFloat("Wind"), 1.25f);
}

TEST_F(PrefsValues, DeleteKeyAndDeleteAll) {
  store_.setInt("a", 1);
  store_.setString("b", "two");
  store_.setFloat("c", 3.f);
  EXPECT_FALSE(store_.hasKey("missing"));

  store_.deleteKey("a");
  // Deleting an absent key must do nothing, which the checks on b and c below confirm.
  store_.deleteKey("missing");
  EXPECT_FALSE(store_.hasKey("a"));
  EXPECT_EQ(store_.getInt("a", 9), 9);
  EXPECT_TRUE(store_.hasKey("b"));
  EXPECT_TRUE(store_.hasKey("c"));

  store_.deleteAll();
  EXPECT_FALSE(store_.hasKey("b"));
  EXPECT_FALSE(store_.hasKey("c"));
  store_.setInt("d", 4);  // the store still takes writes afterwards

  store_.close();
  // The same object opens the same file again: the deletions must have reached the file, and so
  // must "d", written after deleteAll.
  ASSERT_TRUE(store_.open(path_));
  EXPECT_FALSE(store_.hasKey("a"));
  EXPECT_FALSE(store_.hasKey("b"));
  EXPECT_EQ(store_.getInt("d"), 4);
}

TEST_F(PrefsValues, OpeningAnotherFileClosesTheFirst) {
  store_.setInt("OnlyInFirst", 1);
  // Opened without a close() first. The new file starts empty, so a key still found here would
  // have leaked from the first one.
  ASSERT_TRUE(store_.open(dir_.file("second.sqlite3")));
  EXPECT_FALSE(store_.hasKey("OnlyInFirst"));
  EXPECT_EQ(store_.path(), dir_.file("second.sqlite3"));
}

TEST_F(PrefsValues, ARowWrittenByAnotherProgramIsReadWhenItFits) {
  // Our layout typed by another tool: accepted as it is, rows that fit their kind read back.
  const std::string tool = dir_.file("tool.sqlite3");
  // Works on a copy in the temporary folder, so the store does not touch the shared fixture and
  // asideFiles looks at a folder of this test's own.
  store_test::writeBytes(tool, store_test::readBytes(store_test::fixture("prefs_written_by_tool.sqlite3")));
  eng::LogCapture log;
  PrefsStore s;
  ASSERT_TRUE(s.open(tool));
  EXPECT_TRUE(store_test::asideFiles(tool).empty());
  EXPECT_EQ(s.getInt("PlayerGold"), 250);
  EXPECT_EQ(s.getFloat("MusicVolume"), 0.5f);
  EXPECT_EQ(s.getString("AudionSetting_MusiceOff"), "True");
  EXPECT_TRUE(log.errors().empty());
  // 'Broken' claims to be an int but holds text: the default, and one line naming it.
  EXPECT_EQ(s.getInt("Broken", 3), 3);
  // Asked a second time on purpose: the answer stays the default, yet the count below must still
  // be one. The log was checked empty just before, so that one line belongs to this key.
  EXPECT_EQ(s.getInt("Broken", 3), 3);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Broken"), std::string::npos);
}

TEST(PrefsClosed, AnswersDefaultsAndReportsTheFirstIgnoredWriteOnce) {
  store_test::TempDir dir;
  PrefsStore opened;
  ASSERT_TRUE(opened.open(dir.file("p.sqlite3")));
  opened.setInt("k", 1);
  opened.close();

  PrefsStore never;
  // A store that was never opened and one that was closed must behave alike. Each round has its
  // own LogCapture, so each store owes one line of its own.
  for (PrefsStore* s : {&never, &opened}) {
    eng::LogCapture log;
    EXPECT_FALSE(s->isOpen());
    EXPECT_FALSE(s->persistent());
    // The default 7 differs from the 1 that opened wrote earlier, so a value remembered past
    // close() would show up here.
    EXPECT_EQ(s->getInt("k", 7), 7);
    EXPECT_EQ(s->getFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(s->getString("k", "d"), "d");
    EXPECT_FALSE(s->hasKey("k"));
    s->setInt("k", 2);
    s->setFloat("k", 2.f);
    s->setString("k", "x");
    s->deleteKey("k");
    s->deleteAll();
    s->checkpoint();
    EXPECT_FALSE(s->checkIntegrity());
    ASSERT_EQ(log.errors().size(), 1u) << "one line for the first ignored write, none after";
    EXPECT_NE(log.errors()[0].find("not open"), std::string::npos);
  }
  // Reopened, it works again and the value written before closing is there.
  ASSERT_TRUE(opened.open(dir.file("p.sqlite3")));
  // Expects the 1 from before closing; a 2 would mean that a write ignored while closed had been
  // kept and applied later.
  EXPECT_EQ(opened.getInt("k"), 1);
}

// Puts an environment variable back when the scope ends, also when a check fails, so later tests
// in the same process see the original value.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // Copied into a string because the pointer from getenv may stop being valid once the variable
    // is changed. old_ stays nullopt for an unset variable, which keeps unset apart from set but
    // empty.
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvGuard() { set(old_); }
  void set(const std::optional<std::string>& v) const {
    if (v)
      ::setenv(name_, v->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Kept as a bare pointer, so the name must outlive the guard; the string literals used below do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsDefaultPath, FollowsXdgDataHomeElseHome) {
  EnvGuard xdg("XDG_DATA_HOME");
  EnvGuard home("HOME");
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/u", "/data/u/enginetest/prefs.sqlite3"},
      {std::nullopt, "/home/u/.local/share/enginetest/prefs.sqlite3"},
      {"", "/home/u/.local/share/enginetest/prefs.sqlite3"},
      {"relative/dir", "/home/u/.local/share/enginetest/prefs.sqlite3"},  // XDG: ignore relative paths
  };
  // Fixed before the loop so that the rows falling back to HOME have the same answer on every
  // machine. The guards above have already saved the real values.
  home.set("/home/u");
  for (const Case& c : cases) {
    xdg.set(c.xdg);
    EXPECT_EQ(PrefsStore::defaultPath(), c.expected) << c.xdg.value_or("<unset>");
  }
}

}  // namespace
