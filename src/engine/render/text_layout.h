#pragma once
// Lays out UTF-8 text in a rectangle: line breaks, wrapping, alignment and overflow.
// Pure arithmetic over a GlyphSource (a font face, or a fixed-metric stand-in in tests).
// Positions are pixels relative to the rectangle's bottom-left corner, y up.
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace eng {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

// One glyph's metrics in pixels: box relative to the pen on the baseline, y up.
struct GlyphInfo {
  float advance = 0.0f;
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  int face = 0;  // which font of a fallback chain provides it
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual float ascent() const = 0;      // above the baseline, positive
  virtual float descent() const = 0;     // below the baseline, positive
  virtual float lineHeight() const = 0;  // baseline to baseline
  // False when no font has the code point; the layout then uses the replacement glyph.
  virtual bool glyph(char32_t codepoint, GlyphInfo& out) const = 0;
  virtual float kerning(char32_t, char32_t) const { return 0.0f; }
};

struct TextSettings {
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  // The rectangle in pixels. A width of 0 never wraps; a height of 0 never truncates.
  glm::vec2 size{0.0f};
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  glm::vec2 pen{0.0f};  // baseline origin
  GlyphInfo info;
  int line = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not listed
  std::vector<float> lineWidths;    // of the lines kept
  int lineCount = 0;                // lines kept
  bool truncated = false;           // lines were dropped for lack of height
  glm::vec2 extent{0.0f};           // widest kept line, height of the kept block
};

TextLayout layoutText(std::string_view utf8, const GlyphSource& font, const TextSettings& settings);

// True for code points a line may break before or after without a space (CJK and kana).
bool isIdeographic(char32_t cp);

}  // namespace eng
