/*
 * Checks text layout against positions worked out by hand, with a font whose metrics never change.
 * In the table tests a text goes through layoutText, and the placed glyphs are gathered back into
 * lines by their line index and compared as UTF-8 with the expected lines, pen positions and
 * truncation flag. Further tests sweep many widths over mixed Latin and Chinese text to check
 * rules that must hold at any of them. The last one covers the UTF-8 decoder that the other tests
 * rely on.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/utf8.h"

namespace eng {
namespace {

// Fixed metrics so that every position in the table can be worked out by hand:
// Latin 10 px wide, CJK 12 px, 'W' 15 px; ascent 8, descent 2, line height 12.
// U+1F600 is missing from this "font"; its replacement glyph is U+FFFD.
class FixedFont : public GlyphSource {
 public:
  float ascent() const override { return 8; }
  float descent() const override { return 2; }
  float lineHeight() const override { return 12; }
  // Returning false for U+1F600 makes the layout fall back to the replacement glyph, which the
  // missing-glyph case expects in its place.
  bool glyph(char32_t cp, GlyphInfo& g) const override {
    if (cp == 0x1F600) return false;
    // Cleared first, so that fields not set here cannot keep values from an earlier glyph.
    g = {};
    g.advance = isIdeographic(cp) ? 12.0f : cp == U'W' ? 15.0f : 10.0f;
    g.maxX = g.advance;
    g.maxY = 8;
    g.face = isIdeographic(cp) ? 1 : 0;
    return true;
  }
};

struct LayoutCase {
  const char* name;
  const char* text;
  TextSettings settings;
  // A blank line counts as kept and appears as an empty string.
  std::vector<std::string> lines;  // the glyphs of each kept line, spaces left out
  // Entries for blank lines are not checked, and the list may be shorter than the list of lines;
  // the rest then go unchecked.
  std::vector<float> lineX;        // pen x of each line's first glyph
  // Measured upwards from the bottom of the box, so later lines have smaller values. In a box 100
  // high the first baseline is 100 - 8 = 92 and the second 80.
  float firstBaseline;
  bool truncated;
};

// A width of 0 means no wrapping limit and a height of 0 fits the block, as the cases with box(0,
// 0) show.
TextSettings box(float w, float h, TextAnchor a = TextAnchor::UpperLeft,
                 HorizontalOverflow ho = HorizontalOverflow::Wrap,
                 VerticalOverflow vo = VerticalOverflow::Truncate) {
  TextSettings s;
  s.size = {w, h};
  s.alignment = a;
  s.horizontalOverflow = ho;
  s.verticalOverflow = vo;
  return s;
}

// clang-format off
const LayoutCase kCases[] = {
    // Upper-left: baseline = height - ascent.
    {"wraps_at_spaces", "hello world", box(60, 100), {"hello", "world"}, {0, 0}, 92, false},
    {"centre", "abc", box(100, 20, TextAnchor::UpperCenter), {"abc"}, {35}, 12, false},
    {"right", "abc", box(100, 20, TextAnchor::UpperRight), {"abc"}, {70}, 12, false},
    {"right_ignores_trailing_spaces", "ab   ", box(100, 20, TextAnchor::UpperRight), {"ab"}, {80}, 12, false},
    {"long_word_breaks_by_letters", "abcdefghij", box(35, 100), {"abc", "def", "ghi", "j"}, {0, 0, 0, 0}, 92, false},
    {"wrapped_line_drops_leading_spaces", "aaa    bbb", box(45, 100), {"aaa", "bbb"}, {0, 0}, 92, false},
    // Auto height: the block is 8 + 2 + 2 * 12 = 34 high.
    {"newlines_are_kept", "ab\n\ncd", box(0, 0), {"ab", "", "cd"}, {0, 0}, 26, false},
    {"overflow_does_not_wrap", "hello world", box(60, 100, TextAnchor::UpperLeft, HorizontalOverflow::Overflow),
     {"helloworld"}, {0}, 92, false},
    // Room for floor((30 - 10) / 12) + 1 = 2 lines.
    {"truncate_drops_lines_below", "a b c d", box(10, 30), {"a", "b"}, {0, 0}, 22, true},
    {"vertical_overflow_keeps_all", "a b c d",
     box(10, 30, TextAnchor::UpperLeft, HorizontalOverflow::Wrap, VerticalOverflow::Overflow), {"a", "b", "c", "d"},
     {0, 0, 0, 0}, 22, false},
    {"too_low_for_one_line", "abc", box(100, 9), {}, {}, 0, true},
    {"cjk_breaks_between_ideographs", "中文字符", box(30, 100), {"中文", "字符"}, {0, 0}, 92, false},
    {"cjk_after_latin_word", "ok 中文字", box(40, 100), {"ok", "中文字"}, {0, 0}, 92, false},
    // By the Unicode rules: closing punctuation stays with what it closes, opening with what follows.
    {"cjk_comma_never_starts_a_line", "中文，字符", box(30, 100), {"中", "文，", "字符"}, {0, 0, 0}, 92, false},
    {"cjk_bracket_never_ends_a_line", "中文（字）", box(36, 100), {"中文", "（字）"}, {0, 0}, 92, false},
    {"hyphen_is_a_break", "well-known", box(60, 100), {"well-", "known"}, {0, 0}, 92, false},
    // Block of 2 lines is 8 + 2 + 12 = 22 high; middle of 100 puts its top at 61.
    {"middle_centre_block", "ab cd", box(20, 100, TextAnchor::MiddleCenter), {"ab", "cd"}, {0, 0}, 53, false},
    {"lower_right", "ab cd", box(40, 100, TextAnchor::LowerRight), {"ab", "cd"}, {20, 20}, 14, false},
    {"missing_glyph_shows_replacement", "a\xF0\x9F\x98\x80" "b", box(0, 0), {"a\xEF\xBF\xBD" "b"}, {0}, 2, false},
    {"malformed_utf8_is_replaced", "a\xC3", box(0, 0), {"a\xEF\xBF\xBD"}, {0}, 2, false},
};
// clang-format on

class TextLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// The line count must match before anything else, because the arrays below are sized from the
// expected lines and indexed by the layout's own line numbers.
TEST_P(TextLayoutTable, LinesPositionsAndTruncation) {
  const LayoutCase& c = GetParam();
  FixedFont font;
  TextLayout layout = layoutText(c.text, font, c.settings);
  ASSERT_EQ(layout.lineCount, static_cast<int>(c.lines.size()));
  EXPECT_EQ(layout.truncated, c.truncated);
  std::vector<std::u32string> lines(c.lines.size());
  std::vector<float> firstX(c.lines.size(), -1.0f);
  for (const auto& g : layout.glyphs) {
    auto line = static_cast<size_t>(g.line);
    ASSERT_LT(line, lines.size());
    // The first glyph to arrive for a line sets its start, so this depends on the glyphs of a line
    // coming in reading order.
    if (lines[line].empty()) firstX[line] = g.pen.x;
    lines[line].push_back(g.codepoint);
    // 12 is the font's line height. For the text with a blank line in the middle the baselines are
    // 26, 14 and 2, so the empty line still takes up its height.
    EXPECT_FLOAT_EQ(g.pen.y, c.firstBaseline - 12.0f * static_cast<float>(g.line)) << "line " << g.line;
  }
  for (size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_EQ(encodeUtf8(lines[i]), c.lines[i]) << "line " << i;
    if (!c.lines[i].empty() && i < c.lineX.size()) {
      EXPECT_FLOAT_EQ(firstX[i], c.lineX[i]) << "line " << i;
    }
  }
}

// The case name becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TextLayoutTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, WrappedLinesNeverExceedTheWidthAndKeepEveryLetter) {
  FixedFont font;
  std::string text = "The quick brown fox jumps over the lazy dog, then WWWWWWWW and 中文混排测试 again.";
  // The narrowest width, 15, is exactly one 'W', the widest glyph. Anything smaller could not hold
  // it, and the width check would fail however the text was broken.
  for (float width : {15.0f, 33.0f, 61.0f, 100.0f, 247.0f}) {
    TextLayout l = layoutText(text, font, box(width, 0));
    size_t letters = 0;
    // Spaces produce no glyph in the layout, so only the other characters are counted. The height
    // of 0 keeps every line, so a difference means that a letter was lost or doubled at a break.
    for (char32_t cp : decodeUtf8(text)) letters += cp != U' ';
    EXPECT_EQ(l.glyphs.size(), letters) << "width " << width;
    for (float w : l.lineWidths) EXPECT_LE(w, width) << "width " << width;
  }
}

TEST(TextLayout, ChinesePunctuationSitsWhereTheRulesPutIt) {
  FixedFont font;
  const std::u32string closing = U"，。、：；！？）」』】";
  const std::string text = "三只鹿在草地上吃草。在时间耗尽之前（限时120秒），射中心脏将它们击倒！命中任何部位都算数：快开枪。";
  // From three characters a line: "秒），" may not be split at all.
  for (float width = 37; width <= 200; width += 7) {
    TextLayout l = layoutText(text, font, box(width, 0));
    std::vector<std::u32string> lines(static_cast<size_t>(l.lineCount));
    for (const auto& g : l.glyphs) lines[static_cast<size_t>(g.line)].push_back(g.codepoint);
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_FALSE(lines[i].empty());
      // The first line is exempt, since it starts with the text itself and not at a break.
      if (i > 0) {
        EXPECT_EQ(closing.find(lines[i].front()), std::u32string::npos) << "width " << width << " line " << i << ": " << encodeUtf8(lines[i - 1]) << " / " << encodeUtf8(lines[i]);
      }
      // The last line ends with the text, so the rule for opening brackets applies just to the
      // lines before it.
      if (i + 1 < lines.size()) {
        EXPECT_NE(lines[i].back(), U'（') << "width " << width << " line " << i;
      }
    }
  }
}

TEST(TextLayout, ExtentMeasuresTheKeptBlock) {
  FixedFont font;
  TextLayout l = layoutText("abcd\nab", font, box(0, 0));
  // The wider of the two lines decides: four letters of 10.
  EXPECT_FLOAT_EQ(l.extent.x, 40.0f);
  // Ascent 8, descent 2 and one line step of 12.
  EXPECT_FLOAT_EQ(l.extent.y, 22.0f);
  ASSERT_EQ(l.lineWidths.size(), 2u);
  EXPECT_FLOAT_EQ(l.lineWidths[1], 20.0f);
}

TEST(Utf8, RoundTripAndBadSequences) {
  // The four characters take one, two, three and four bytes, so each length of sequence is
  // covered.
  std::string s = "Aé中😀";
  EXPECT_EQ(decodeUtf8(s), (std::u32string{U'A', 0xE9, 0x4E2D, 0x1F600}));
  EXPECT_EQ(encodeUtf8(decodeUtf8(s)), s);
  // Overlong '/', a lone continuation byte, a surrogate, a truncated tail.
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::u32string{kReplacementChar, kReplacementChar}));
  // The bad byte costs one replacement and decoding goes on with the very next byte, so the 'x'
  // survives.
  EXPECT_EQ(decodeUtf8("\x80x"), (std::u32string{kReplacementChar, U'x'}));
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), (std::u32string(3, kReplacementChar)));
  // The cut-off sequence gives one replacement for each of its two bytes, not one for the whole.
  EXPECT_EQ(decodeUtf8("ab\xE4\xB8"), (std::u32string{U'a', U'b', kReplacementChar, kReplacementChar}));
}

}  // namespace
}  // namespace eng
