/*
 * Turns UTF-8 text into positioned glyphs in two stages: breaking it into lines, then placing
 * them. layoutText splits the decoded text at '\n' and feeds each paragraph to a fresh Wrapper,
 * which appends its finished lines to one shared vector. The lines that fit are then measured and
 * aligned. An item's x is relative to its own line until that last stage adds the line's offset.
 */
#include "engine/render/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>

#include "engine/render/utf8.h"

namespace eng {
namespace {

struct Item {
  char32_t cp;
  GlyphInfo info;
  float x;
};

struct Line {
  std::vector<Item> items;
};

bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Trailing blanks do not count, so they cannot shift centred or right-aligned text. A line of
// blanks alone has width 0.
float lineWidth(const Line& l) {
  for (auto it = l.items.rbegin(); it != l.items.rend(); ++it)
    if (!isSpace(it->cp)) return it->x + it->info.advance;
  return 0.0f;
}

// Greedy wrapping of one paragraph (no '\n' inside).
class Wrapper {
 public:
  Wrapper(const GlyphSource& font, float maxWidth, std::vector<Line>& out)
      : font_(font), max_(maxWidth), out_(out) {}

  // `breakBefore`: the Unicode line-breaking rules allow a break between the previous code
  // point and this one.
  void add(char32_t cp, bool breakBefore) {
    GlyphInfo g;
    if (!font_.glyph(cp, g)) {
      // Tries the replacement glyph, then '?', then zero metrics, so a code point without a glyph
      // still gets an item.
      cp = font_.glyph(kReplacementChar, g) ? kReplacementChar : U'?';
      if (cp == U'?' && !font_.glyph(cp, g)) g = {};
    }
    bool space = isSpace(cp);
    if (space && cur_.items.empty() && wrapped_) return;  // a wrapped line does not start with blanks
    // Index of the last item that stays on this line if it has to break here.
    if (breakBefore && !cur_.items.empty()) lastBreak_ = static_cast<int>(cur_.items.size()) - 1;
    float kern = cur_.items.empty() ? 0.0f : font_.kerning(prev_, cp);
    // Blanks may hang past the edge, and 0.01 absorbs float error on an exact fit. The loop runs
    // at most twice: if the carried word plus cp is still too wide, lastBreak_ is -1 by then, so
    // the second pass carries nothing and leaves the line empty. A glyph wider than the line is
    // therefore still placed, alone.
    while (max_ > 0.0f && !space && !cur_.items.empty() && pen_ + kern + g.advance > max_ + 0.01f) {
      breakLine();
      kern = 0.0f;
    }
    cur_.items.push_back({cp, g, pen_ + kern});
    pen_ += kern + g.advance;
    prev_ = cp;
  }

  // Pushes the line even when it is empty, so a blank paragraph keeps its height.
  void finish() { out_.push_back(std::move(cur_)); }

 private:
  // Ends the line at the last allowed break, or after the last item if there is none, and moves
  // the rest to a new line starting at x = 0. With advances of 10, no kerning and a width of 50,
  // "aaa bbb" overflows at the second b: four items stay, the first b moves from x 40 to 0, and
  // pen_ becomes 10.
  void breakLine() {
    size_t keep = lastBreak_ >= 0 ? static_cast<size_t>(lastBreak_) + 1 : cur_.items.size();
    std::vector<Item> carried(cur_.items.begin() + static_cast<std::ptrdiff_t>(keep), cur_.items.end());
    cur_.items.resize(keep);
    out_.push_back(std::move(cur_));
    cur_ = {};
    wrapped_ = true;
    // The carried items all follow the last break, so none of them offers another one.
    lastBreak_ = -1;
    pen_ = 0.0f;
    size_t first = 0;
    while (first < carried.size() && isSpace(carried[first].cp)) ++first;
    float base = first < carried.size() ? carried[first].x : 0.0f;
    for (size_t i = first; i < carried.size(); ++i) {
      Item it = carried[i];
      it.x -= base;
      pen_ = it.x + it.info.advance;
      cur_.items.push_back(it);
    }
  }

  const GlyphSource& font_;
  float max_;
  std::vector<Line>& out_;
  Line cur_;
  float pen_ = 0.0f;
  int lastBreak_ = -1;
  char32_t prev_ = 0;
  bool wrapped_ = false;
};

// Where a paragraph may break, by the Unicode line-breaking rules (libunibreak): Chinese
// breaks between characters but never before closing punctuation ("。", "，", "）") or after
// opening punctuation ("（"), Latin at spaces and after hyphens.
std::vector<char> breakOpportunities(const std::u32string& paragraph) {
  static const bool ready = [] {
    init_linebreak();
    return true;
  }();
  (void)ready;
  std::vector<char> breaks(paragraph.size(), LINEBREAK_NOBREAK);
  if (!paragraph.empty())
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(paragraph.data()), paragraph.size(), nullptr,
                         breaks.data());
  return breaks;
}

}  // namespace

bool isIdeographic(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, CJK unified ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
         (cp >= 0x20000 && cp <= 0x2FFFF);  // CJK extensions
}

TextLayout layoutText(std::string_view utf8, const GlyphSource& font, const TextSettings& s) {
  bool wrap = s.horizontalOverflow == HorizontalOverflow::Wrap && s.size.x > 0.0f;
  std::vector<Line> lines;
  {
    std::u32string text = decodeUtf8(utf8);
    size_t start = 0;
    while (true) {
      size_t end = text.find(U'\n', start);
      Wrapper w(font, wrap ? s.size.x : 0.0f, lines);
      std::u32string paragraph;
      for (size_t i = start; i < (end == std::u32string::npos ? text.size() : end); ++i)
        if (text[i] != U'\r') paragraph += text[i];
      const std::vector<char> breaks = breakOpportunities(paragraph);
      // An entry in breaks describes the gap after its character, hence i - 1 for the gap before
      // character i.
      for (size_t i = 0; i < paragraph.size(); ++i)
        w.add(paragraph[i], i > 0 && breaks[i - 1] == LINEBREAK_ALLOWBREAK);
      w.finish();
      if (end == std::u32string::npos) break;
      start = end + 1;
    }
  }

  TextLayout out;
  float asc = font.ascent(), desc = font.descent();
  float lineH = font.lineHeight() * (s.lineSpacing > 0.0f ? s.lineSpacing : 1.0f);
  size_t keep = lines.size();
  if (s.verticalOverflow == VerticalOverflow::Truncate && s.size.y > 0.0f) {
    float room = s.size.y - (asc + desc);
    // The first line needs only ascent plus descent; each further one needs lineH. With ascent 8,
    // descent 2, lineH 12 and height 34, room is 24 and three lines fit; at height 33 only two do.
    // The extra 0.0001 keeps an exact fit from rounding down.
    size_t fit = room < -0.01f ? 0 : static_cast<size_t>(std::floor(room / std::max(lineH, 1e-3f) + 1.0001f));
    if (fit < keep) {
      keep = fit;
      out.truncated = true;
    }
  }
  lines.resize(keep);
  out.lineCount = static_cast<int>(keep);
  float widest = 0.0f;
  for (const auto& l : lines) {
    out.lineWidths.push_back(lineWidth(l));
    widest = std::max(widest, out.lineWidths.back());
  }
  float blockH = keep > 0 ? asc + desc + static_cast<float>(keep - 1) * lineH : 0.0f;
  out.extent = {widest, blockH};
  float W = s.size.x > 0.0f ? s.size.x : widest;
  float H = s.size.y > 0.0f ? s.size.y : blockH;

  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
  int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  // The y of the block's top edge. For H = 100 and blockH = 40 it is 100, 70 or 40 for upper,
  // middle and lower.
  float top = row == 0 ? H : row == 1 ? (H + blockH) * 0.5f : blockH;
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = out.lineWidths[i];
    float x0 = column == 0 ? 0.0f : column == 1 ? (W - w) * 0.5f : W - w;
    // Whole pixels keep glyph bitmaps crisp.
    x0 = std::round(x0);
    float baseline = std::round(top - asc - static_cast<float>(i) * lineH);
    for (const auto& it : lines[i].items) {
      if (isSpace(it.cp)) continue;
      out.glyphs.push_back({it.cp, {x0 + it.x, baseline}, it.info, static_cast<int>(i)});
    }
  }
  return out;
}

}  // namespace eng
