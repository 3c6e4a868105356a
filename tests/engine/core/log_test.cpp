#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

TEST(LogExcerpt, ShortTextWholeLongTextCutOnACharacterControlsEscaped) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string want;
  };
  const Case cases[] = {
      {"03/10/2025", 64, "03/10/2025"},
      {"", 64, ""},
      {std::string(100, 'a'), 8, "aaaaaaaa... (100 bytes)"},
      // "é" is two bytes: a cut in its middle backs off to before it.
      {"abcdefg\xC3\xA9xyz", 8, "abcdefg... (12 bytes)"},
      {"two\nlines\x7F", 64, "two\\x0alines\\x7f"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::log::excerpt(c.text, c.max), c.want) << c.text;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The log file gets the lines stderr gets: information and errors always, detail lines only
// while verbose; a test's capture sees every line.
TEST(LogFile, SameLinesAsStderrDetailOnlyWhenVerbose) {
  const auto dir = std::filesystem::temp_directory_path() / ("log_test_" + std::to_string(::getpid()));
  const auto path = dir / "state" / "game.log";
  std::string why;
  ASSERT_TRUE(eng::log::openFile(path.string(), why)) << why;
  eng::log::info("first info");
  eng::log::detail("quiet detail");
  eng::log::error("an error");
  eng::log::setVerbose(true);
  eng::log::detail("loud detail");
  eng::log::setVerbose(false);
  {
    eng::LogCapture cap;
    eng::log::detail("captured detail");
    EXPECT_TRUE(cap.containsInfo("captured detail"));
  }
  eng::log::closeFile();
  EXPECT_EQ(readAll(path), "first info\nerror: an error\nloud detail\n");

  // Opening again starts the file anew; a path under a file cannot be opened and says why.
  ASSERT_TRUE(eng::log::openFile(path.string(), why));
  eng::log::closeFile();
  EXPECT_EQ(readAll(path), "");
  EXPECT_FALSE(eng::log::openFile((path / "below").string(), why));
  EXPECT_NE(why.find("game.log"), std::string::npos) << why;
  std::filesystem::remove_all(dir);
}

}  // namespace
