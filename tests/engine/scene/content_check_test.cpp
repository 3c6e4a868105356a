// The content checker lists every problem of a content folder, not only the first
// (tests/content checks the content the game ships, with the game's types).
#include "engine/scene/content_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "scene_test_types.h"

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(FARSHOT_SOURCE_DIR) / "tests/engine/scene/fixtures";

// The world exists so that the checker has a running scene to leave alone. Two problems sit in
// scenes and one in a template, so the count of 3 also shows that checking goes on after the first
// bad file and covers both folders.
TEST(ContentCheckTest, PrintsEveryProblemOfAFolderOnce) {
  scenetest::registerTypes();
  eng::World world;
  const auto rootBefore = eng::contentRoot();
  std::ostringstream out;
  const int problems = eng::checkContent(kFixtures / "three_problems", out);
  const std::string text = out.str();
  EXPECT_EQ(problems, 3) << text;
  // The first two lines include their newline, which pins the end of the message; the third stops
  // before the parser's own wording.
  for (const char* line : {
           "scenes/Range.scene.json: /objects/0/components/0/fields/scor: unknown field \"scor\" of "
           "TestTarget\n",
           "scenes/Hunt.scene.json: /objects/0/components/0/fields/object: dangling reference: no object at "
           "/Deer\n",
           "templates/Torn.json: line 1, column 39: syntax error while parsing object key",
       })
    EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << text;
  EXPECT_NE(text.find("content check: 3 problems in 2 scenes and 2 templates"), std::string::npos) << text;
  EXPECT_EQ(eng::contentRoot(), rootBefore);  // the run's content root is given back
  EXPECT_EQ(world.activeScene().roots().size(), 0u);
}

// A missing folder counts as one problem, so the result is nonzero rather than a clean 0. The last
// check makes sure that the checker leaves no current world behind when there was none before.
TEST(ContentCheckTest, WorksWithoutAWorldAndReportsAMissingFolder) {
  scenetest::registerTypes();
  std::ostringstream out;
  EXPECT_EQ(eng::checkContent(kFixtures / "no_such_folder", out), 1);
  EXPECT_NE(out.str().find("content folder not found"), std::string::npos);
  std::ostringstream again;
  EXPECT_EQ(eng::checkContent(kFixtures / "three_problems", again), 3) << again.str();
  EXPECT_EQ(eng::World::currentOrNull(), nullptr);
}

}  // namespace
