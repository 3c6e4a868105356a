#include "engine/core/log.h"

#include <gtest/gtest.h>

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

}  // namespace
