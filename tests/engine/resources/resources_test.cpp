/*
 * Checks how a resource name becomes a file path and how the content root is chosen. The name
 * tests resolve against a temporary folder tree and keep two failures apart: a refused name logs
 * one error, while a name with no matching file gives nullopt silently. The root tests pass
 * candidate folders to findContentRoot, then ask defaultContentRoot with the process environment.
 * The content root and the environment variable are process-wide, so the root tests that change
 * them put the old value back.
 */
#include "engine/resources/resources.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "../audio/audio_test_files.h"
#include "engine/core/app_identity.h"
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
    // The dot belongs to the folder, so a search for an extension in the whole path would wrongly
    // find ".2/Shot" and never try .wav.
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
  // The NUL case needs an explicit length: 10 characters, the NUL and 4 more make 15. Built from a
  // plain literal it would end at "Sound/Fire", a valid name.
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
    // Asserted rather than expected because the next line indexes the first error.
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
  // The given list replaces the default one, so the same name resolves here and fails on the next
  // line.
  EXPECT_EQ(resolveResourcePath("Textures/Wood", png), res("Textures/Wood.png"));
  EXPECT_EQ(resolveResourcePath("Textures/Wood"), std::nullopt);  // the audio list has no .png
}

TEST(ContentRootTest, SettingTheRootBumpsTheGenerationAndIsReadBack) {
  const auto before = contentRoot();
  const auto generation = contentRootGeneration();
  setContentRoot("/tmp/elsewhere");
  EXPECT_EQ(contentRoot(), std::filesystem::path("/tmp/elsewhere"));
  EXPECT_GT(contentRootGeneration(), generation);
  // Later tests in this process would otherwise resolve against /tmp/elsewhere.
  setContentRoot(before);
}

// An installed tree (bin/ beside share/APP) and a build tree (content beside the program)
// find their own content from wherever they are started; the environment is the last resort.
TEST(ContentRootTest, LooksBesideTheProgramThenInShareThenInTheEnvironment) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's tree; the
  // removal below clears leftovers of an earlier run with the same id.
  const fs::path top = fs::temp_directory_path() / ("content-root-" + std::to_string(::getpid()));
  fs::remove_all(top);
  const fs::path bin = top / "prefix" / "bin", share = top / "prefix" / "share" / "enginetest";
  const fs::path env = top / "elsewhere";
  fs::create_directories(bin);
  // Only the lowest-ranked folder exists at first. The others are added in rising rank, so each
  // check shows the new folder winning while the earlier ones are still there.
  fs::create_directories(env);
  const std::string envText = env.string();

  EXPECT_EQ(findContentRoot(bin, envText.c_str()), env) << "only the environment's folder exists";
  EXPECT_EQ(findContentRoot(bin, nullptr), fs::path()) << "nothing found is empty, never a guess";
  EXPECT_EQ(findContentRoot(bin, (top / "missing").string().c_str()), fs::path())
      << "an environment folder that is not there is not taken";
  fs::create_directories(share);
  EXPECT_EQ(findContentRoot(bin, envText.c_str()), share) << "an installed tree wins over the environment";
  fs::create_directories(bin / "content");
  EXPECT_EQ(findContentRoot(bin, envText.c_str()), bin / "content") << "beside the program comes first";
  // Both bin/content and the share folder exist by now, so this shows that neither is looked for
  // without a program folder.
  EXPECT_EQ(findContentRoot(fs::path(), envText.c_str()), env) << "no program folder known";
  fs::remove_all(top);
}

TEST(ContentRootTest, NoPathOfTheBuildMachineIsCompiledIn) {
  // The test program has no content beside it: only $ENGINETEST_CONTENT (the variable named
  // after the app's identity, set by CTest) can answer.
  const std::string variable = contentEnvironmentVariable();
  ASSERT_EQ(variable, "ENGINETEST_CONTENT");
  const char* saved = std::getenv(variable.c_str());
  // Copied before unsetenv, which may invalidate the pointer getenv returned.
  const std::string restore = saved ? saved : "";
  unsetenv(variable.c_str());
  EXPECT_EQ(defaultContentRoot(), std::filesystem::path());
  if (saved) {
    setenv(variable.c_str(), restore.c_str(), 1);
    EXPECT_EQ(defaultContentRoot(), std::filesystem::path(restore));
  }
}

}  // namespace
}  // namespace eng
