#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include "../audio/audio_test_files.h"
#include "engine/core/log.h"

namespace eng {
namespace {

using test::TempContentRoot;

class ResourcePathTest : public ::testing::Test {
 protected:
  ResourcePathTest() {
    content_.write("Sound/Fire.wav", {1});
    content_.write("Sound/Both.wav", {1});
    content_.write("Sound/Both.ogg", {1});
    content_.write("Music/Menu.ogg", {1});
    content_.write("Sound/Plain", {1});
    content_.write("Sound/v1.2/Shot.wav", {1});
    std::filesystem::create_directories(content_.root() / "resources" / "Sound" / "Folder.wav");
    // A file outside resources/ that a path escaping the folder would reach.
    std::ofstream(content_.root() / "secret.wav") << "x";
  }
  std::filesystem::path res(const std::string& rel) const { return content_.root() / "resources" / rel; }

  TempContentRoot content_;
};

TEST_F(ResourcePathTest, RefusesNamesThatCouldLeaveTheResourcesFolder) {
  struct Case {
    std::string name;
    const char* why;
  };
  const Case cases[] = {
      {"", "empty"},
      {"/etc/passwd", "absolute"},
      {"..", "'..'"},
      {"../secret", "'..'"},
      {"Sound/../../secret", "'..'"},
      {"Sound/../../etc/passwd", "'..'"},
      {"Sound/./Fire", "'.'"},
      {"Sound\\Fire", "backslash"},
      {"..\\secret", "backslash"},
      {std::string("Sound/Fire\0.txt", 15), "NUL"},
      {"Sound//Fire", "empty path component"},
      {"Sound/", "empty path component"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(resolveResourcePath(c.name), std::nullopt);
    ASSERT_EQ(log.errors().size(), 1u) << "a refused name logs exactly one line";
    EXPECT_NE(log.errors()[0].find(c.why), std::string::npos) << log.errors()[0];
  }
}

TEST_F(ResourcePathTest, FindsFilesTryingWavThenOgg) {
  struct Case {
    const char* name;
    std::optional<std::string> expected;  // relative to resources/
  };
  const Case cases[] = {
      {"Sound/Fire", "Sound/Fire.wav"},
      {"Sound/Fire.wav", "Sound/Fire.wav"},
      {"Sound/Both", "Sound/Both.wav"},
      {"Sound/Both.ogg", "Sound/Both.ogg"},
      {"Music/Menu", "Music/Menu.ogg"},
      {"Sound/Plain", "Sound/Plain"},
      {"Sound/v1.2/Shot", "Sound/v1.2/Shot.wav"},
      {"Sound/Missing", std::nullopt},
      {"Sound/Fire.ogg", std::nullopt},  // an explicit extension is not swapped for another
      {"Sound/Folder", std::nullopt},    // a directory named like a clip is not a clip
      {"Sound", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto found = resolveResourcePath(c.name);
    if (c.expected) {
      EXPECT_EQ(found, res(*c.expected));
    } else {
      EXPECT_EQ(found, std::nullopt);
    }
    EXPECT_TRUE(log.errors().empty()) << "a missing resource is the caller's to report";
  }
}

TEST_F(ResourcePathTest, TriesTheExtensionsItIsGiven) {
  content_.write("Textures/Wood.png", {1});
  const std::string_view png[] = {".png"};
  EXPECT_EQ(resolveResourcePath("Textures/Wood", png), res("Textures/Wood.png"));
  EXPECT_EQ(resolveResourcePath("Textures/Wood"), std::nullopt);  // the audio list has no .png
}

TEST(ContentRootTest, SettingTheRootBumpsTheGenerationAndIsReadBack) {
  const auto before = contentRoot();
  const auto generation = contentRootGeneration();
  setContentRoot("/tmp/elsewhere");
  EXPECT_EQ(contentRoot(), std::filesystem::path("/tmp/elsewhere"));
  EXPECT_GT(contentRootGeneration(), generation);
  setContentRoot(before);
}

TEST(ContentRootTest, DefaultsToTheEnvironmentThenTheSourceTree) {
  const char* saved = std::getenv("FARSHOT_CONTENT");
  const std::string restore = saved ? saved : "";
  setenv("FARSHOT_CONTENT", "/opt/farshot-content", 1);
  EXPECT_EQ(defaultContentRoot(), std::filesystem::path("/opt/farshot-content"));
  unsetenv("FARSHOT_CONTENT");
  // The test program has no content/ folder beside it.
  EXPECT_EQ(defaultContentRoot(), std::filesystem::path(FARSHOT_SOURCE_DIR "/content"));
  if (saved) setenv("FARSHOT_CONTENT", restore.c_str(), 1);
}

}  // namespace
}  // namespace eng
