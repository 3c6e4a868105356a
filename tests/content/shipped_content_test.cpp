// The content the game ships passes the checker with every game type registered: each scene
// and template names only types, fields and assets that exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/scene/content_check.h"

namespace {

TEST(ContentCheckTest, ShippedContentHasNoProblem) {
  const char* shipped = std::getenv("FARSHOT_CONTENT");
  ASSERT_TRUE(shipped && *shipped) << "CTest sets FARSHOT_CONTENT to the repository's content folder";
  std::ostringstream out;
  EXPECT_EQ(eng::checkContent(shipped, out), 0) << out.str();
}

}  // namespace
