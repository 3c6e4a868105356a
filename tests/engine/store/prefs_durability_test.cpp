// What a write promises beyond this process: another process sees it, a SIGKILL right
// after it cannot take it back or corrupt the file, and checkpoints keep the WAL bounded.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/store/store_test_files.h"

namespace {

using eng::PrefsStore;

// Runs `body` in a child process and returns its exit status (or -signal).
template <class F>
int inChild(F body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(PrefsProcesses, WritesOfOneProcessAreReadByTheNext) {
  store_test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  {
    PrefsStore s;
    ASSERT_TRUE(s.open(path));
    s.setInt("FromParent", 41);
  }  // closed before forking: a connection must not cross a fork
  const int status = inChild([&] {
    PrefsStore s;
    if (!s.open(path)) return 2;
    if (s.getInt("FromParent") != 41) return 3;
    s.setInt("FromChild", s.getInt("FromParent") + 1);
    s.setFloat("Volume", 0.75f);
    s.setString("LastOpenAppTime", "04/01/2024 12:00:00");
    return 0;  // _exit without close: the values live only in the WAL
  });
  ASSERT_EQ(status, 0) << "2: child could not open, 3: child did not see the parent's write";
  eng::LogCapture log;
  PrefsStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("FromChild"), 42);
  EXPECT_EQ(s.getFloat("Volume"), 0.75f);
  EXPECT_EQ(s.getString("LastOpenAppTime"), "04/01/2024 12:00:00");
  EXPECT_TRUE(log.errors().empty());
}

bool readValue(int fd, int& value) {
  char* out = reinterpret_cast<char*>(&value);
  std::size_t got = 0;
  while (got < sizeof value) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return false;  // a stuck child must not hang the test
    const ssize_t n = ::read(fd, out + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

TEST(PrefsProcesses, TheLastCommittedValueSurvivesSigkillInABurst) {
  store_test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  int next = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      PrefsStore s;
      if (!s.open(path)) ::_exit(2);
      for (int i = next; i < next + 10'000'000; ++i) {
        s.setInt("k", i);
        if (s.getInt("k", -1) != i) ::_exit(3);  // not committed: do not report it
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
      }
      ::_exit(5);
    }
    ::close(fds[1]);
    int last = -1;
    int reported = 0;
    for (int v; reported < 300 && readValue(fds[0], v); ++reported) last = v;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int v; readValue(fds[0], v);) last = v;  // what it reported before it died
    ::close(fds[0]);
    ASSERT_GE(reported, 300) << "child exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    eng::LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.open(path));
    const int value = s.getInt("k", -1);
    EXPECT_GE(value, last);
    EXPECT_LE(value, last + 1) << "at most the one write that was committed but not yet reported";
    EXPECT_TRUE(s.checkIntegrity());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_TRUE(store_test::asideFiles(path).empty());
    next = value + 1;
  }
}

TEST(PrefsCheckpoint, TruncatesTheWalAndKeepsEveryValue) {
  store_test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  PrefsStore s;
  ASSERT_TRUE(s.open(path));
  for (int i = 0; i < 200; ++i) s.setInt("Key" + std::to_string(i % 20), i);
  EXPECT_GT(store_test::fs::file_size(path + "-wal"), 0u);
  s.checkpoint();
  EXPECT_EQ(store_test::fs::file_size(path + "-wal"), 0u);
  EXPECT_EQ(s.stats().walFrames, 0);
  EXPECT_EQ(s.stats().writeCheckpoints, 0u) << "200 writes stay below the cap";
  s.setInt("AfterCheckpoint", 1);
  s.close();
  ASSERT_TRUE(s.open(path));
  for (int k = 0; k < 20; ++k) EXPECT_EQ(s.getInt("Key" + std::to_string(k)), 180 + k);
  EXPECT_EQ(s.getInt("AfterCheckpoint"), 1);
}

TEST(PrefsCheckpoint, TheWalStaysBoundedWithoutCheckpointCalls) {
  // A writer that never reaches a scene load must not grow the file without end.
  store_test::TempDir dir;
  struct Case {
    int autoFrames;
    int writes;
    int limit;
  };
  const Case cases[] = {{0, 3 * PrefsStore::kWalFrameCap, PrefsStore::kWalFrameCap}, {10, 50, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE("auto-checkpoint " + std::to_string(c.autoFrames));
    const std::string path = dir.file("wal" + std::to_string(c.autoFrames) + ".sqlite3");
    PrefsStore s;
    s.setAutoCheckpoint(c.autoFrames);
    ASSERT_TRUE(s.open(path));
    int mostFrames = 0;
    for (int i = 0; i < c.writes; ++i) {
      s.setInt("k", i);
      mostFrames = std::max(mostFrames, s.stats().walFrames);
    }
    EXPECT_GE(s.stats().writeCheckpoints, 2u);
    EXPECT_LE(mostFrames, c.limit + 2);
    EXPECT_EQ(s.getInt("k"), c.writes - 1);
  }
}

}  // namespace

// Where the files live in memory until copied out (the web build's browser storage), the count
// of file changes is what asks for the copy: every committed write and every checkpoint that
// moved frames counts; a store in memory, an ignored write and an empty checkpoint do not.
TEST(PrefsFileChanges, CountWhatReachedTheFiles) {
  store_test::TempDir dir;
  PrefsStore s;
  ASSERT_TRUE(s.open(dir.file("prefs.sqlite3")));
  const auto changes = [&] { return s.stats().fileChanges; };
  const std::uint64_t opened = changes();
  s.setInt("a", 1);
  s.setFloat("b", 2.5f);
  s.setString("c", "x");
  s.deleteKey("a");
  EXPECT_EQ(changes(), opened + 4);
  s.checkpoint();
  EXPECT_EQ(changes(), opened + 5) << "the checkpoint moved the WAL into the database";
  s.checkpoint();
  EXPECT_EQ(changes(), opened + 5) << "nothing was left to move";
  eng::LogCapture quiet;
  s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(changes(), opened + 5) << "a refused write changed nothing";

  PrefsStore memory;
  ASSERT_FALSE(memory.open(":memory:"));
  memory.setInt("a", 1);
  EXPECT_EQ(memory.stats().fileChanges, 0u);
}
